# Levels 20 to 25; gen_levels.py writes them with the others.
from lvl import Level


def level20():
    L = Level(20, bg=2)
    # A bomb blocks the chute to the bowl: open its floor and it falls on the fish. Roll the
    # second bomb down onto it first; two bombs that meet blow each other up.
    L.pin(ring=(-2.45, 3.2), end=(1.9, 3.2), travel=3.8, name='waterPin')
    L.pin(ring=(-2.45, -0.9), end=(1.9, -0.9), travel=3.8, name='bombPin')
    L.pin(ring=(3.1, 3.7), end=(3.1, 1.15), travel=2.6, name='gatePin')
    L.wall(-1.75, -1.1, -1.35, 7.0)
    L.wall(1.35, 1.9, 1.75, 7.0)
    L.wall(1.35, -1.1, 1.75, -0.7)
    L.grid('water', -1.35, 3.4, 9, 10)
    L.bomb(0, -0.2)
    # The second bomb waits on a ramp behind the gate.
    L.slant((5.5, 2.3), (1.5, 0.25))
    L.bomb(4.2, 2.4)
    L.bowl(0, -5.9)
    L.ground()
    return L


def level21():
    L = Level(21, bg=0)
    # The water's pin is also the boss's: pull it and the boss marches on the fish long before
    # the bowl fills. Drop the lava on the boss first; lava that touches it burns it away.
    L.pin(ring=(-1.35, 2.6), end=(-5.3, 2.6), travel=3.6, name='waterPin')
    L.tint('waterPin', '#c9a8ff')
    L.tank(-4.9, -2.2, 2.8, 6.2)
    L.grid('water', -4.9, 2.8, 9, 10)
    L.slant((-5.4, 1.2), (-1.9, -3.4))
    # The lava over the boss.
    L.pin(ring=(4.95, -1.6), end=(1.55, -1.6), travel=3.4, name='lavaPin')
    L.tank(2.3, 4.4, -1.4, 0.2)
    L.grid('lava', 2.3, -1.4, 7, 2)
    # The boss's shelf, and the ground in front of the bowl it must not reach.
    L.wall(1.6, -6.6, 5.6, -6.2)
    L.enemy('boss', 3.45, -5.35, walk=(-3.0, 0), seconds=2, pin='waterPin', name='boss')
    L.enemy_trigger(1.05, -6.2, 2.3, -4.4)
    L.bowl(-1.3, -5.9)
    L.ground()
    return L


def level22():
    L = Level(22, bg=1)
    # Too much lava for the water. A bomb swallows the lava it touches: drop the lower bomb
    # into the lava, then the upper one onto it so that they blow each other up, and only
    # then let the water down. Drop the upper bomb first and the pair blows up before any
    # lava is gone.
    L.pin(ring=(-2.45, 4.3), end=(1.9, 4.3), travel=3.8, name='waterPin')
    L.pin(ring=(2.45, 2.7), end=(-1.9, 2.7), travel=3.8, name='upperPin')
    L.pin(ring=(-2.45, 1.1), end=(1.9, 1.1), travel=3.8, name='lowerPin')
    L.pin(ring=(2.45, -1.5), end=(-1.9, -1.5), travel=3.8, name='lavaPin')
    L.wall(-1.75, -1.7, -1.35, 7.2); L.wall(1.35, -1.7, 1.75, 7.2)
    L.grid('water', -1.35, 4.5, 9, 8)
    L.bomb(0.3, 3.4, name='upperBomb')
    L.bomb(-0.3, 1.8, name='lowerBomb')
    L.grid('lava', -1.35, -1.3, 9, 5)
    L.bowl(0, -5.9)
    L.ground()
    return L


def level23():
    L = Level(23, bg=0)
    # An octopus waits between the water and the bowl. Let it slide out of its door onto
    # the thorns, then open its floor before the water comes: with the floor still there,
    # the water runs out of the open door after it.
    L.pin(ring=(-2.45, 4.1), end=(1.9, 4.1), travel=3.8, name='waterPin')
    L.pin(ring=(-2.4, 2.0), end=(1.9, -0.45), travel=3.8, name='floorPin')
    L.pin(ring=(1.55, 3.05), end=(1.55, -0.4), travel=3.4, name='doorPin')
    L.wall(-1.75, 0.0, -1.35, 7.2)
    L.wall(1.35, 3.4, 1.75, 7.2)
    # A funnel the octopus fits through.
    L.slant((-1.55, 0.1), (-0.85, -3.6))
    L.slant((1.6, -1.0), (0.85, -3.6))
    L.grid('water', -1.35, 4.3, 9, 8)
    L.enemy('octo', -0.2, 1.7, dynamic=True, name='octo')
    # Out of the door: a slide down to the thorns.
    L.slant((1.7, -0.95), (3.5, -2.15))
    L.wall(2.2, -4.2, 5.6, -3.8)
    L.wall(5.2, -3.8, 5.6, -1.0)
    L.thorns(2.3, 5.2, -3.8)
    L.bowl(0, -5.9)
    L.ground()
    return L


def lid(L, x, y, size, away):
    # A cover over the pipe's joint: the pipe cannot be drawn onto it. It slides to `away`
    # with the pin that carries it; returns (lid id, target id) for that pin.
    L.add({"id": "lid", "name": "Lid", "tag": "IgnorePipe", "position": [x, y], "scale": [size / 1.28, size / 1.28, 1],
           "components": [{"$type": "SpriteRenderer", "sprite": "square", "color": "#7f93aae0", "sortingOrder": 9},
                          {"$type": "BoxCollider2D", "size": [1.28, 1.28]}]})
    L.points.append({"id": "lidAway", "name": "LidAway", "position": [away[0], away[1]]})
    return ("lid", "lidAway")


def level24():
    L = Level(24, bg=2)
    # The pipe's joint is under a lid, and the pin that takes the lid away is also the lava's
    # floor. Send the lava out of its side door into the drain first, then take the lid away
    # and draw the pipe onto the joint.
    L.tank(2.4, 4.8, 4.4, 6.8, bottom_wall=True)
    L.grid('water', 2.4, 4.4, 8, 7)
    L.pipe(origin=(3.6, 3.8), rest=(2.7, 1.0), joint=(-1.2, 1.6), outlet=(-1.2, 0.8))
    # The lava tank; its left wall is a pin, the drain waits behind it.
    L.wall(0.1, 2.8, 0.5, 4.6)
    L.grid('lava', -2.6, 3.0, 9, 3)
    # Its ring sits up out of the pipe's reach: a touch lower down draws the pipe there.
    L.pin(ring=(-2.8, 6.1), end=(-2.8, 2.35), travel=2.4, name='doorPin')
    L.wall(-5.6, 1.7, -3.0, 2.1)
    L.add({"prefab": "prefabs/lava_sink.json", "position": [-4.2, 2.75], "scale": [1.9, 1.3, 1]})
    L.pin(ring=(1.0, 3.1), end=(-3.1, 2.1), travel=4.2, name='floorPin',
          carrier=lid(L, -1.2, 1.6, 1.4, (-6.6, 1.6)))
    L.bowl(-0.6, -5.9)
    L.ground()
    return L


def tinted_wall(L, x0, y0, x1, y1, color):
    # A wall in a pin's colour: it tells which pin sets what stands on it going.
    L.wall(x0, y0, x1, y1)
    L.walls[-1]["components"] = [{"$type": "SpriteRenderer", "color": color}]


def level25():
    L = Level(25, bg=1)
    # Two bosses guard the bowl, and each is set walking by a pin of its shelf's colour: the
    # water's pin starts the left one, the lava's pin the right one. Bomb the right boss
    # first, then burn the left one with the lava, and only then let the water down.
    purple, teal = '#c9a8ff', '#8fe6dc'
    L.pin(ring=(-2.45, 3.6), end=(1.9, 3.6), travel=3.8, name='waterPin')
    L.tint('waterPin', purple)
    L.wall(-1.75, -2.6, -1.35, 6.6); L.wall(1.35, -2.6, 1.75, 6.6)
    L.grid('water', -1.35, 3.8, 9, 8)
    # The shelves, each with its boss and the ground it must not reach.
    tinted_wall(L, -5.6, -4.8, -1.4, -4.4, purple)
    tinted_wall(L, 1.4, -4.8, 5.6, -4.4, teal)
    L.enemy('boss', -3.55, -3.55, walk=(3.0, 0), seconds=2, pin='waterPin', flip=True, name='leftBoss')
    L.enemy('boss', 3.55, -3.55, walk=(-3.0, 0), seconds=2, pin='lavaPin', name='rightBoss')
    L.enemy_trigger(-2.55, -4.4, -1.4, -2.6)
    L.enemy_trigger(1.4, -4.4, 2.55, -2.6)
    # Lava over the left boss, a bomb over the right one.
    L.pin(ring=(-5.0, -1.9), end=(-2.2, -1.9), travel=3.0, name='lavaPin')
    L.tint('lavaPin', teal)
    L.tank(-4.6, -2.5, -1.7, -0.5)
    L.grid('lava', -4.6, -1.7, 7, 2)
    L.pin(ring=(5.0, -1.9), end=(2.2, -1.9), travel=3.0, name='bombPin')
    L.tank(2.9, 4.3, -1.7, -0.9)
    L.bomb(3.6, -1.2)
    L.bowl(0, -5.9)
    L.ground()
    return L


LEVELS = {20: level20, 21: level21, 22: level22, 23: level23, 24: level24, 25: level25}
