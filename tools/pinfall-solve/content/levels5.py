# Levels 31 to 34; gen_levels.py writes them with the others.
from lvl import Level, r3


def friend(L, x, y, sprite='fish6'):
    # A second fish in its own bowl: it is company, the water it gets counts all the same.
    L.add({"name": "FriendFish", "position": [r3(x), r3(y)], "scale": 1.3, "components": [
        {"$type": "SpriteRenderer", "sprite": sprite, "sortingOrder": 5}]})


def second_bowl(L, x, y, scale):
    # A bowl whose water counts with the fish's: every collection area adds to one total.
    L.add({"prefab": "prefabs/bowl.json", "position": [r3(x), r3(y)], "scale": scale})
    friend(L, x, y - 1.1 * scale / 2 + 0.05)


def level31():
    L = Level(31, bg=0)
    # Two bowls, and the water of both counts together: neither tank alone holds enough.
    # Over the fish's bowl the water must cool the lava first, as before.
    L.pin(ring=(-5.05, 3.2), end=(-0.7, 3.2), travel=3.8, name='waterPin')
    L.pin(ring=(-0.15, -0.9), end=(-4.5, -0.9), travel=3.8, name='lavaPin')
    L.tank(-4.1, -1.1, -0.7, 6.8)
    L.grid('water', -4.1, 3.4, 10, 9)
    L.grid('lava', -4.1, -0.7, 10, 2)
    L.pin(ring=(5.05, 1.6), end=(0.7, 1.6), travel=3.8, name='rightPin')
    L.tank(1.1, 4.1, 1.8, 5.4)
    L.grid('water', 1.1, 1.8, 10, 8)
    L.bowl(-2.6, -6.1, scale=1.8)
    second_bowl(L, 2.6, -6.1, 1.8)
    L.ground()
    return L


def level32():
    L = Level(32, bg=1)
    # A boss level. The water's pin sets the boss walking; the bomb over the boss sits on a
    # path pin. Send that pin away along its dots and the bomb falls on the boss; only then
    # let the water go.
    L.pin(ring=(-1.35, 2.6), end=(-5.3, 2.6), travel=3.6, name='waterPin')
    L.tint('waterPin', '#c9a8ff')
    L.tank(-4.9, -2.2, 2.8, 6.2)
    L.grid('water', -4.9, 2.8, 9, 10)
    L.slant((-5.4, 1.2), (-1.9, -3.4))
    # The bomb's cup over the boss; its floor is the path pin, which leaves to the right.
    L.wall(2.3, -1.4, 2.6, -0.2)
    L.wall(4.3, -1.4, 4.6, -0.2)
    L.path_pin(ring=(5.0, -1.6), end=(1.9, -1.6), track=[(5.0, -2.4), (8.6, -2.4)], name='shelfPin')
    L.bomb(3.45, -0.95)
    L.wall(1.6, -6.6, 5.6, -6.2)
    L.enemy('boss', 3.45, -5.35, walk=(-3.0, 0), seconds=2, pin='waterPin', name='boss')
    L.enemy_trigger(1.05, -6.2, 2.3, -4.4)
    L.bowl(-1.3, -5.9)
    L.ground()
    return L


def level33():
    L = Level(33, bg=2)
    # A stone on a pin over a lever. As it lies the lever sends the stone right, onto the
    # lava's glass floor; swung, it lets it fall left onto the water's. Swing the lever first.
    L.pin(ring=(-4.4, 5.7), end=(-0.1, 5.7), travel=3.6, name='stonePin')
    L.wall(-1.7, 5.9, -1.4, 6.6); L.wall(-0.2, 5.9, 0.1, 6.6)
    L.stone(-0.8, 6.2)
    L.switch_pin(bolt=(-1.6, 4.9), angle=-18, to_angle=-100, length=3.0, name='lever')
    # Water tank on the left, lava on the right; each floor is a pane reaching under a
    # chute in the middle, where the stone lands.
    L.wall(-5.2, 1.24, -4.8, 4.3); L.wall(-2.0, 1.24, -1.6, 3.4)
    L.pane(-2.65, 1.0, 5.1)
    L.grid('water', -4.8, 1.24, 9, 10)
    L.wall(4.8, 1.24, 5.2, 3.2); L.wall(1.6, 1.24, 2.0, 3.4)
    L.pane(2.65, 1.0, 5.1)
    L.grid('lava', 2.0, 1.24, 9, 3)
    L.wall(-0.15, 0.76, 0.15, 3.4)
    L.slant((-5.4, -0.6), (-2.1, -3.6))
    L.slant((5.4, -0.6), (2.1, -3.6))
    L.bowl(0, -5.9)
    L.ground()
    return L


def level34():
    L = Level(34, bg=1)
    # Against the clock: the crab sets off for the fish at once, faster than the water can
    # cool the lava and fill the bowl. Drop the bomb in its way first; then the water onto
    # the lava, then the lava's floor.
    L.pin(ring=(-3.95, 3.2), end=(0.4, 3.2), travel=3.8, name='waterPin')
    L.pin(ring=(0.95, -0.9), end=(-3.4, -0.9), travel=3.8, name='lavaPin')
    L.tank(-3.0, 0.0, -0.7, 6.8)
    L.grid('water', -3.0, 3.4, 10, 11)
    L.grid('lava', -3.0, -0.7, 10, 2)
    L.pin(ring=(4.9, -5.9), end=(1.3, -5.9), travel=3.2, name='bombPin')
    L.wall(1.1, -5.7, 1.4, -4.9); L.wall(3.6, -5.7, 3.9, -4.9)
    L.bomb(2.0, -5.3)
    L.enemy('crab', 3.3, -7.7, walk=(-4.2, 0), seconds=5)
    L.bowl(-1.5, -5.9)
    L.ground()
    return L


LEVELS = {31: level31, 32: level32, 33: level33, 34: level34}
