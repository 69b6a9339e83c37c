# Levels 56 to 60, the end of the round; gen_levels.py writes them with the others.
from lvl import Level, r3, pin_frame
from levels5 import second_bowl, cart
from levels3 import lid
from levels4 import FinaleLevel

GREEN, RED = '#9ef59e', '#ffb0a0'


def drain_cart(L, x, y, track, width, pin_ring, pin_end, height=0.9, speed=0.05):
    # A drain riding a purple pin's rail: it swallows the lava that falls on it and lets
    # water through. `track` lists its stops after the start; the tapped pin stays put.
    L.add({"id": "drainCart", "name": "DrainCart", "position": [r3(x), r3(y)], "children": [
        {"prefab": "prefabs/lava_sink.json", "scale": [r3(width / 1.28), r3(height / 1.28), 1]},
        {"name": "Frame", "position": [0, r3(-height / 2 - 0.08)], "scale": [r3(width / 5.12), 0.25, 1],
         "components": [{"$type": "SpriteRenderer", "sprite": "wall_h", "color": "#d6b8ff", "sortingOrder": 8}]}]})
    stops = [(x, y)] + list(track)
    ids = []
    for k, (px, py) in enumerate(stops):
        ids.append('drainStop%d' % k)
        L.points.append({"id": ids[-1], "name": "DrainStop", "position": [r3(px), r3(py)]})
    for (ax, ay), (bx, by) in zip(stops, stops[1:]):
        steps = max(1, int(max(abs(bx - ax), abs(by - ay)) / 0.45))
        for k in range(0, steps + 1):
            L.points.append({"name": "DrainDot", "position": [r3(ax + (bx - ax) * k / steps),
                                                               r3(ay + (by - ay) * k / steps - height / 2 - 0.08)],
                             "components": [{"$type": "SpriteRenderer", "sprite": "path_dot", "color": "#e6d6ffd0",
                                             "sortingOrder": 6}]})
    cx, cy, sc, ang, _, _ = pin_frame(pin_ring, pin_end)
    obj = {"id": "drainPin", "name": "DrainPin", "prefab": "prefabs/path_pin.json", "position": [r3(cx), r3(cy)],
           "components": [{"$type": "PinPathMover", "pathPoints": ids, "pathMoveObj": "drainCart", "speed": speed}]}
    if abs(ang) > 0.01: obj["rotation"] = r3(ang)
    if abs(sc - 1) > 0.001: obj["scale"] = [r3(sc), 1, 1]
    L.pins.append(obj)


def level56():
    L = Level(56, bg=2)
    # The green pins open the water and the lava together, and the lava reaches the right
    # first. Two purple pins: one drives the fish's cart over to the right, the other
    # brings the drain under the lava, where it swallows the lava and lets the water by.
    L.pin(ring=(-4.75, 3.0), end=(-0.7, 3.0), travel=3.8, name='waterPin', link='lavaPin')
    L.tank(-3.9, -1.5, 3.2, 6.2)
    L.grid('water', -3.9, 3.2, 8, 9)
    L.slant((-4.4, -0.2), (1.2, -3.5))
    L.pin(ring=(4.75, 0.2), end=(0.7, 0.2), travel=3.8, name='lavaPin', link='waterPin')
    L.tank(1.5, 3.9, 0.4, 1.8)
    L.grid('lava', 1.5, 0.4, 8, 3)
    L.tint('waterPin', GREEN); L.tint('lavaPin', GREEN)
    drain_cart(L, -2.7, 1.2, [(2.7, -1.5)], 3.0, pin_ring=(4.75, -3.3), pin_end=(4.75, -0.4), height=0.8)
    cart(L, -2.7, -6.05, [(2.7, -6.05)], pin_ring=(-4.75, -3.0), pin_end=(-1.9, -3.0))
    L.ground()
    return L


def level57():
    L = Level(57, bg=0)
    # The drain rides the purple pin, and there is too much lava on the left for the water
    # above it: poured straight on, the water is spent before the fish has enough. Drain
    # the left lava first; the green water pin also opens the small tank over the bowl, so
    # that tank must be emptied into the drain (or the drain be back under it) before the
    # water goes.
    L.pin(ring=(-4.7, 3.0), end=(-0.6, 3.0), travel=3.8, name='waterPin', link='lowPin')
    L.pin(ring=(-4.7, 0.6), end=(-0.6, 0.6), travel=3.8, name='leftPin')
    L.tank(-3.8, -1.4, 0.8, 6.6)
    L.grid('water', -3.8, 3.2, 8, 9)
    L.grid('lava', -3.8, 0.8, 8, 6)
    L.pin(ring=(3.0, -1.8), end=(-1.1, -1.8), travel=3.6, name='lowPin')
    L.tank(-0.6, 1.6, -1.6, -0.2)
    L.grid('lava', -0.6, -1.6, 7, 3)
    L.tint('waterPin', GREEN); L.tint('lowPin', GREEN)
    drain_cart(L, 0.5, -2.5, [(-2.6, -2.5)], 3.0, pin_ring=(4.7, -2.7), pin_end=(2.5, -2.7), height=0.8)
    L.slant((-5.2, -2.9), (-0.6, -4.1))
    L.bowl(0.5, -5.9)
    L.ground()
    return L


def level58():
    L = Level(58, bg=1)
    # The red pin is the lava's floor, carries the lid off the pipe's socket, and sets the
    # crab walking to the fish. Drop the bomb in the crab's way and bring the drain under
    # the lava first; then the red pin, then draw the pipe in.
    L.tank(2.4, 4.6, 4.4, 6.8, bottom_wall=True)
    L.grid('water', 2.4, 4.4, 7, 8)
    L.pipe(origin=(3.5, 3.8), rest=(2.8, 1.2), joint=(0.0, 1.0), outlet=(0.0, 0.3))
    L.pin(ring=(-4.7, 2.2), end=(-0.6, 2.2), travel=3.8, name='lavaPin',
          carrier=lid(L, 0.0, 1.0, 1.2, (-7.2, 1.0)))
    L.tint('lavaPin', RED)
    L.tank(-3.8, -1.4, 2.4, 4.0)
    L.grid('lava', -3.8, 2.4, 8, 4)
    drain_cart(L, 2.4, -0.5, [(-2.6, -0.5)], 3.0, pin_ring=(4.7, -1.15), pin_end=(2.4, -1.15), height=0.8)
    L.slant((-5.2, -1.6), (-1.3, -3.7))
    L.wall(1.1, -5.7, 1.4, -4.9); L.wall(3.6, -5.7, 3.9, -4.9)
    L.path_pin(ring=(4.7, -5.9), end=(1.3, -5.9), track=[(8.6, -5.9)], name='shelfPin')
    L.bomb(2.3, -5.3)
    L.enemy('crab', 3.3, -7.7, walk=(-3.0, 0), seconds=3, pin='lavaPin')
    L.bowl(-0.5, -5.9)
    L.ground()
    return L


def level59():
    L = Level(59, bg=1)
    # The crab is on the clock on the walkway to the fish, with gas under the walkway: pull
    # the vent's pin while the crab walks over it. There is too much lava over the bowl for
    # the water: bring the drain under it before its floor goes, then let the water down.
    L.pin(ring=(-4.75, 4.4), end=(-0.65, 4.4), travel=3.8, name='waterPin')
    L.pin(ring=(-0.1, 1.6), end=(-4.45, 1.6), travel=3.8, name='lavaPin')
    L.tank(-4.3, -1.3, 1.8, 6.6)
    L.grid('water', -4.3, 4.6, 10, 6)
    L.grid('lava', -4.3, 1.8, 10, 4)
    drain_cart(L, 1.6, 0.75, [(-2.8, 0.75)], 3.0, pin_ring=(4.75, -0.7), pin_end=(4.75, 2.3), height=0.6)
    # The walkway, its vent, and the gas room under it.
    L.wall(-5.6, -3.0, 1.6, -2.6)
    L.wall(3.6, -3.0, 5.6, -2.6)
    L.pin(ring=(4.75, -2.8), end=(1.7, -2.8), travel=3.2, name='ventPin')
    L.wall(1.2, -7.4, 1.6, -3.0)
    L.wall(3.6, -7.4, 4.0, -3.0)
    L.wall(1.2, -7.8, 4.0, -7.4)
    L.add({"id": "gas", "prefab": "prefabs/gas.json", "position": [2.6, -5.4],
           "components": [{"$type": "GasPoison", "freezeFish": False}]})
    L.enemy('crab', 4.2, -2.0, walk=(-6.3, 0), seconds=6)
    L.bowl(-2.8, -1.0, scale=1.6)
    L.ground()
    return L


def level60():
    L = FinaleLevel(60, bg=0)
    # The round's last boss walks its shelf to the red zone while the red water pin is
    # out. Lava waits over it on glass, and only the stone can break the glass: swing the
    # lever first, or it sends the stone into the cup. What lava misses the boss runs off
    # the shelf towards the bowl, so the drain must wait under the shelf's end. The bomb
    # is no help: it only falls into the water.
    L.pin(ring=(-4.75, 2.4), end=(-0.8, 2.4), travel=3.8, name='waterPin')
    L.tint('waterPin', RED)
    L.tank(-4.0, -1.6, 2.6, 5.4)
    L.grid('water', -4.0, 2.6, 8, 8)
    # A bomb hangs over the water, well away from the boss: drop it and it only rides the
    # water down to the fish.
    L.wall(-3.4, 6.1, -3.1, 6.6); L.wall(-2.1, 6.1, -1.8, 6.6)
    L.pin(ring=(-0.4, 5.9), end=(-3.8, 5.9), travel=3.4, name='bombPin')
    L.bomb(-2.6, 6.4)
    # The stone on its pin, the lever under it, and the cup the lever tips it into.
    L.pin(ring=(4.75, 5.7), end=(0.2, 5.7), travel=3.6, name='stonePin')
    L.wall(0.55, 5.9, 0.85, 6.6); L.wall(1.95, 5.9, 2.25, 6.6)
    L.stone(1.4, 6.2)
    L.switch_pin(bolt=(2.9, 5.2), angle=198, to_angle=250, length=3.3, name='lever')
    L.wall(0.4, 1.76, 0.7, 4.0)
    L.wall(-1.1, 2.6, 0.4, 2.9); L.wall(-1.1, 2.9, -0.8, 3.5)
    # The lava on its glass; half of it falls beside the boss.
    L.wall(2.5, 2.24, 2.9, 4.0); L.wall(4.7, 2.24, 5.1, 4.0)
    L.pane(2.9, 2.0, 4.4)
    L.grid('lava', 2.9, 2.24, 6, 5)
    # A ledge under the chute keeps the stone from rolling on to the fish.
    L.wall(0.6, 0.9, 2.2, 1.2)
    # The shelf leans a little, so that lava on it runs off its end.
    L.slant((1.6, -1.4), (5.6, -0.7))
    L.enemy('boss', 4.6, 0.0, walk=(-1.8, -0.32), seconds=0.2, pin='waterPin', name='boss', scale=0.8)
    L.enemy_trigger(1.2, -1.0, 2.3, 1.0)
    L.add({"name": "Warning", "position": [1.75, -0.6], "components": [
        {"$type": "SpriteRenderer", "sprite": "glow", "color": "#ff503c90", "sortingOrder": 2},
        {"$type": "ScaleTween", "endScale": 1.25, "duration": 0.6}]})
    L.slant((1.8, -2.8), (-1.4, -4.3))
    drain_cart(L, -2.8, -2.0, [(1.3, -2.0)], 2.4, pin_ring=(4.75, -3.2), pin_end=(2.3, -3.2), height=0.8, speed=0.025)
    L.bowl(-2.8, -6.1, scale=1.8)
    L.ground()
    return L


LEVELS = {56: level56, 57: level57, 58: level58, 59: level59, 60: level60}
