# Levels 31 to 50; gen_levels.py writes them with the others.
from lvl import Level, r3
from levels3 import lid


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
    # The rings sit inside the screen's edges.
    L.pin(ring=(-4.75, 3.2), end=(-0.4, 3.2), travel=3.8, name='waterPin')
    L.pin(ring=(0.15, -0.9), end=(-4.2, -0.9), travel=3.8, name='lavaPin')
    L.tank(-3.8, -0.8, -0.7, 6.8)
    L.grid('water', -3.8, 3.4, 10, 9)
    L.grid('lava', -3.8, -0.7, 10, 2)
    L.pin(ring=(4.75, 1.6), end=(0.4, 1.6), travel=3.8, name='rightPin')
    L.tank(0.8, 3.8, 1.8, 5.4)
    L.grid('water', 0.8, 1.8, 10, 8)
    L.bowl(-2.3, -6.1, scale=1.8)
    second_bowl(L, 2.3, -6.1, 1.8)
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
    L.switch_pin(bolt=(-1.6, 4.9), angle=-18, to_angle=-90, length=3.0, name='lever')
    # Water tank on the left, lava on the right; each floor is a pane reaching under a
    # chute in the middle, where the stone lands.
    # The water's right wall stands clear of the lever's swing.
    L.wall(-5.2, 1.24, -4.8, 4.3); L.wall(-2.4, 1.24, -2.0, 3.4)
    L.pane(-2.65, 1.0, 5.1)
    L.grid('water', -4.8, 1.24, 8, 11)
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


def cart(L, x, y, track, scale=1.8, pin_ring=None, pin_end=None, speed=0.05):
    # The fish's bowl on a cart that a path pin drives along `track` (the cart's stops after
    # its start). The tapped pin stays where it is; only the cart travels.
    L.add({"id": "cart", "name": "Cart", "position": [r3(x), r3(y)], "children": [
        {"id": "bowl", "prefab": "prefabs/bowl.json", "scale": scale},
        {"id": "fishes", "prefab": "prefabs/fish_holder.json", "position": [0, r3(-1.1 * scale / 2 - 0.05)],
         "components": [{"$type": "FishesHandler"}]},
        {"name": "Wheels", "position": [0, r3(-1.25 * scale + 0.05)], "scale": [r3(scale * 0.9), 0.5, 1],
         "components": [{"$type": "SpriteRenderer", "sprite": "wall_h", "sortingOrder": 8}]}]})
    ids = []
    for k, (px, py) in enumerate([(x, y)] + list(track)):
        i = 'cartStop%d' % k
        ids.append(i)
        L.points.append({"id": i, "name": "CartStop", "position": [r3(px), r3(py)]})
    for (ax, ay), (bx, by) in zip([(x, y)] + list(track), track):
        steps = max(1, int(abs(bx - ax) / 0.45))
        for k in range(0, steps + 1):
            L.points.append({"name": "CartDot", "position": [r3(ax + (bx - ax) * k / steps), r3(-8.1)],
                             "components": [{"$type": "SpriteRenderer", "sprite": "path_dot", "color": "#e6d6ffd0",
                                             "sortingOrder": 6}]})
    (rx, ry), (ex, ey) = pin_ring, pin_end
    from lvl import pin_frame
    cx, cy, sc, ang, _, _ = pin_frame(pin_ring, pin_end)
    obj = {"id": "cartPin", "name": "CartPin", "prefab": "prefabs/path_pin.json", "position": [r3(cx), r3(cy)],
           "components": [{"$type": "PinPathMover", "pathPoints": ids, "pathMoveObj": "cart", "speed": speed}]}
    if abs(ang) > 0.01: obj["rotation"] = r3(ang)
    if abs(sc - 1) > 0.001: obj["scale"] = [r3(sc), 1, 1]
    L.pins.append(obj)


def level35():
    L = Level(35, bg=0)
    # The fish rides a cart: its purple pin drives the cart along the dots. Water waits over
    # lava on the right, and the cart starts on the left. Drop the lava while the fish is
    # away (or cool it with the water), then bring the fish under the chamber.
    L.pin(ring=(-0.05, 3.4), end=(4.3, 3.4), travel=3.8, name='waterPin')
    L.pin(ring=(5.05, -0.6), end=(0.7, -0.6), travel=3.8, name='floorPin')
    L.tank(1.1, 4.1, -0.4, 6.6)
    L.grid('water', 1.1, 3.6, 10, 9)
    L.grid('lava', 1.1, -0.4, 10, 2)
    cart(L, -2.8, -6.05, [(2.6, -6.05)], pin_ring=(-4.9, -1.5), pin_end=(-1.3, -1.5))
    L.ground()
    return L


def level36():
    L = Level(36, bg=2)
    # The crab sets off at once for the fish's cart, and the water must cool the lava over
    # the cart before the floor goes: too slow to beat the crab. Send the bomb's path pin
    # away so that the bomb lands in the crab's way first. Driving the cart off only takes
    # the fish out from under the water.
    L.pin(ring=(-3.45, 3.8), end=(0.9, 3.8), travel=3.8, name='waterPin')
    L.pin(ring=(1.45, 0.2), end=(-2.9, 0.2), travel=3.8, name='floorPin')
    L.tank(-2.5, 0.5, 0.4, 7.0)
    L.grid('water', -2.5, 4.0, 10, 9)
    L.grid('lava', -2.5, 0.4, 10, 2)
    L.slant((-2.7, -0.4), (-1.7, -1.5)); L.slant((0.7, -0.4), (-0.3, -1.5))
    L.wall(1.4, -5.7, 1.7, -4.9); L.wall(3.2, -5.7, 3.5, -4.9)
    L.path_pin(ring=(4.9, -5.9), end=(1.3, -5.9), track=[(8.6, -5.9)], name='shelfPin')
    L.bomb(2.45, -5.3)
    L.enemy('crab', 3.3, -7.7, walk=(-3.8, 0), seconds=4.6)
    cart(L, -1.0, -6.05, [(-3.4, -6.05)], pin_ring=(-5.0, -3.4), pin_end=(-5.0, 0.2))
    L.ground()
    return L


def level37():
    L = Level(37, bg=1)
    # Two bowls again, and the fish's rides a cart. The left tank pours into the friend's
    # bowl; on the right, water waits over lava. Bring the fish under the right tank only
    # once the lava is gone: cooled by the water, or dropped into the drain while the cart
    # is away.
    L.pin(ring=(-5.0, 2.2), end=(-1.05, 2.2), travel=3.6, name='leftPin')
    L.tank(-4.6, -2.2, 2.4, 5.6)
    L.grid('water', -4.6, 2.4, 8, 8)
    L.pin(ring=(0.15, 3.6), end=(4.5, 3.6), travel=3.8, name='waterPin')
    L.pin(ring=(5.05, -0.4), end=(0.7, -0.4), travel=3.8, name='floorPin')
    L.tank(1.1, 4.1, -0.2, 6.8)
    L.grid('water', 1.1, 3.8, 10, 8)
    L.grid('lava', 1.1, -0.2, 10, 2)
    # A drain under the lava: what falls while the cart is away is swallowed.
    L.add({"prefab": "prefabs/lava_sink.json", "position": [2.6, -8.05], "scale": [2.4, 0.39, 1]})
    # The friend's bowl stands on a shelf.
    L.wall(-5.6, -6.75, -1.5, -6.35)
    second_bowl(L, -3.4, -4.35, 1.6)
    cart(L, 0.5, -6.05, [(2.9, -6.05)], pin_ring=(5.0, -4.6), pin_end=(5.0, -1.0))
    L.ground()
    return L


def level38():
    L = Level(38, bg=0)
    # A pipe against the clock: the crab walks at once, and the pipe's water takes a while
    # to count. Drop the bomb in the crab's way, then draw the pipe onto its joint.
    L.tank(-4.6, -1.6, 3.4, 6.6, bottom_wall=True)
    L.grid('water', -4.6, 3.4, 10, 8)
    L.pipe(origin=(-3.1, 2.8), rest=(-2.4, 0.4), joint=(-0.6, -2.4), outlet=(-0.6, -3.0))
    L.pin(ring=(4.9, -5.9), end=(1.3, -5.9), travel=3.2, name='bombPin')
    L.wall(1.1, -5.7, 1.4, -4.9); L.wall(3.6, -5.7, 3.9, -4.9)
    L.bomb(2.0, -5.3)
    L.enemy('crab', 3.3, -7.7, walk=(-3.7, 0), seconds=6)
    L.bowl(-1.5, -5.9)
    L.ground()
    return L


def level39():
    L = Level(39, bg=2)
    # A boss level. The water's pin sets the boss walking, and the water must cool the lava
    # over the bowl first. The bomb rests on a lever: swing it and the bomb rolls onto the
    # boss. Bomb, water, then the lava's floor.
    L.pin(ring=(-3.95, 3.2), end=(0.4, 3.2), travel=3.8, name='waterPin')
    L.tint('waterPin', '#c9a8ff')
    L.pin(ring=(0.95, -0.9), end=(-3.4, -0.9), travel=3.8, name='lavaPin')
    L.tank(-3.0, 0.0, -0.7, 6.8)
    L.grid('water', -3.0, 3.4, 10, 10)
    L.grid('lava', -3.0, -0.7, 10, 2)
    L.switch_pin(bolt=(5.0, -1.2), angle=180, to_angle=250, length=3.0, name='lever')
    L.wall(1.7, -1.2, 2.0, -0.4)
    L.bomb(3.4, -0.7)
    L.wall(1.6, -6.6, 5.6, -6.2)
    L.enemy('boss', 3.45, -5.35, walk=(-3.0, 0), seconds=2, pin='waterPin', name='boss')
    L.enemy_trigger(0.7, -6.2, 1.9, -4.4)
    L.bowl(-1.5, -5.9)
    L.ground()
    return L


def bubble(L, x, y, radius=1.1):
    # The fish floats in a bubble that is its collection area; it falls when its perch goes.
    L.add({"id": "fishArea", "name": "FishBubble", "position": [r3(x), r3(y)], "components": [
        {"$type": "CircleCollider2D", "isTrigger": True, "radius": radius},
        {"$type": "WaterTrigger"}], "children": [
        {"name": "Bubble", "scale": r3(radius * 6.45), "components": [
            {"$type": "SpriteRenderer", "sprite": "bubble", "color": "#ffffffc0", "sortingOrder": 6}]}]})
    L.fish(x, y - 0.35, dynamic=True, area="fishArea")


def level40():
    L = Level(40, bg=1)
    # The fish's bubble rests on the gas room's ceiling pin, which also carries the lid off
    # the pipe's socket. Vent the gas up the chimney first, then let the fish down into the
    # empty room and draw the pipe in to it.
    L.pin(ring=(-2.3, 3.6), end=(1.95, 4.3), travel=3.4, name='ceilingPin',
          carrier=lid(L, 0.0, -1.7, 1.1, (7.0, -1.7)))
    L.pin(ring=(1.55, 1.45), end=(1.55, 4.15), travel=2.5, name='ventPin')
    L.wall(-1.75, 3.8, -1.35, 6.4)
    L.wall(1.35, 4.5, 1.75, 6.4)
    L.wall(-1.75, -0.6, -1.35, 3.4)
    L.wall(1.35, -0.6, 1.75, 0.95)
    L.wall(-1.75, -1.0, 1.75, -0.6)
    L.wall(1.75, 0.75, 3.6, 1.15)
    L.wall(3.2, 1.15, 3.6, 7.6)
    L.add({"id": "gas", "prefab": "prefabs/gas.json", "position": [0, 1.6],
           "components": [{"$type": "GasPoison", "freezeFish": False}]})
    bubble(L, 0, 5.2)
    # The tank down on the left; the socket under the room feeds it.
    L.tank(-5.0, -2.3, -5.6, -3.0, bottom_wall=True)
    L.grid('water', -5.0, -5.6, 9, 7)
    L.pipe(origin=(-1.95, -4.6), rest=(1.2, -5.3), joint=(0.0, -1.7), outlet=(0.0, -0.2), mouth_angle=180)
    L.ground()
    return L


def level41():
    L = Level(41, bg=0)
    # A bomb blocks the chute to the bowl: open its floor and it falls on the fish. The second
    # bomb rests on a lever: swing it and that bomb rolls down onto the first, and the two
    # blow each other up. Then the water.
    L.pin(ring=(-2.45, 3.2), end=(1.9, 3.2), travel=3.8, name='waterPin')
    L.pin(ring=(-2.45, -0.9), end=(1.9, -0.9), travel=3.8, name='bombPin')
    L.wall(-1.75, -1.1, -1.35, 7.0)
    L.wall(1.35, 1.9, 1.75, 7.0)
    L.wall(1.35, -1.1, 1.75, -0.7)
    L.grid('water', -1.35, 3.4, 9, 10)
    L.bomb(0, -0.2)
    # The second bomb on its lever, over a ramp down into the chute.
    L.switch_pin(bolt=(5.0, 2.6), angle=180, to_angle=215, length=2.6, name='lever')
    L.wall(2.2, 2.6, 2.5, 3.4)
    L.bomb(3.5, 3.1)
    L.slant((5.3, 0.9), (1.6, 0.25))
    L.bowl(0, -5.9)
    L.ground()
    return L


def level42():
    L = Level(42, bg=2)
    # Two bowls, and gas between the right tank and the friend's bowl: gas eats water that
    # lingers in its room. Open the room's floor (or vent the gas) before the right water
    # goes down through it; the left tank alone is not enough.
    L.pin(ring=(-4.95, 2.2), end=(-1.0, 2.2), travel=3.6, name='leftPin')
    L.tank(-4.4, -1.7, 2.4, 5.6)
    L.grid('water', -4.4, 2.4, 9, 7)
    x = 2.7
    L.pin(ring=(x + 2.3, 3.55), end=(x - 1.95, 4.25), travel=3.4, name='waterPin')
    L.pin(ring=(x + 2.3, 0.0), end=(x - 1.95, 0.0), travel=3.4, name='floorPin')
    L.pin(ring=(x - 1.55, 1.55), end=(x - 1.55, 4.1), travel=2.4, name='ventPin')
    L.wall(x + 1.35, -0.2, x + 1.75, 7.0)
    L.wall(x - 1.75, 4.45, x - 1.35, 7.0)
    L.wall(x - 1.75, -0.2, x - 1.35, 1.05)
    # The chimney, on the room's left.
    L.wall(x - 3.6, 0.85, x - 1.75, 1.25)
    L.wall(x - 3.6, 1.25, x - 3.2, 7.6)
    L.grid('water', x - 1.35, 4.45, 9, 8)
    for w in L.water: w["components"][0]["isGasLevel"] = True
    L.add({"id": "gas", "prefab": "prefabs/gas.json", "position": [x, 2.6]})
    L.bowl(-2.6, -6.1, scale=1.8)
    second_bowl(L, 2.6, -6.1, 1.8)
    L.ground()
    return L


def level43():
    L = Level(43, bg=1)
    # The lever steers the stone again, and the fish's cart waits under the lava's side.
    # Swing the lever so that the stone breaks the water's glass, and drive the cart under
    # the water before the stone goes.
    L.pin(ring=(-4.4, 5.7), end=(-0.1, 5.7), travel=3.6, name='stonePin')
    L.wall(-1.7, 5.9, -1.4, 6.6); L.wall(-0.2, 5.9, 0.1, 6.6)
    L.stone(-0.8, 6.2)
    L.switch_pin(bolt=(-1.6, 4.9), angle=-18, to_angle=-100, length=3.0, name='lever')
    L.wall(-5.2, 1.24, -4.8, 4.3); L.wall(-2.0, 1.24, -1.6, 3.4)
    L.pane(-2.65, 1.0, 5.1)
    L.grid('water', -4.8, 1.24, 9, 10)
    L.wall(4.8, 1.24, 5.2, 3.2); L.wall(1.6, 1.24, 2.0, 3.4)
    L.pane(2.65, 1.0, 5.1)
    L.grid('lava', 2.0, 1.24, 9, 3)
    L.wall(-0.15, 0.76, 0.15, 3.4)
    # Funnels under each side, over the two ends of the cart's way.
    L.slant((-5.3, -0.4), (-3.6, -2.4)); L.slant((-0.3, -0.4), (-2.0, -2.4))
    L.slant((5.3, -0.4), (3.6, -2.4)); L.slant((0.3, -0.4), (2.0, -2.4))
    L.add({"prefab": "prefabs/lava_sink.json", "position": [2.8, -8.05], "scale": [2.0, 0.39, 1]})
    cart(L, 2.8, -6.05, [(-2.8, -6.05)], pin_ring=(-0.15, -3.3), pin_end=(-0.15, 0.3))
    L.ground()
    return L


def level44():
    L = Level(44, bg=2)
    # The crab sets off at once. The lever under the water, as it lies, tips the water off
    # past the bowl: swing it first. Send the bomb's path pin away so that the bomb waits in
    # the crab's way by the bowl, then swing the lever and let the water go.
    L.pin(ring=(-4.95, 4.4), end=(-0.6, 4.4), travel=3.8, name='waterPin')
    L.tank(-4.0, -1.0, 4.6, 7.2)
    L.grid('water', -4.0, 4.6, 10, 8)
    L.switch_pin(bolt=(-0.7, 2.6), angle=200, to_angle=280, length=4.0, name='lever')
    L.wall(-1.2, -4.4, -0.9, -3.6); L.wall(0.6, -4.4, 0.9, -3.6)
    L.path_pin(ring=(2.3, -4.6), end=(-1.3, -4.6), track=[(8.6, -4.6)], name='shelfPin')
    L.bomb(-0.15, -4.0)
    L.enemy('crab', 3.3, -7.7, walk=(-4.9, 0), seconds=4.2)
    L.bowl(-2.5, -6.3, scale=1.6)
    L.ground()
    return L


def level45():
    L = Level(45, bg=2)
    # The blue door is rigged again: opening it yanks the blue lava floor for good, and the
    # fish's cart waits right under the lava. Either cool the lava with the water (its pin
    # locks the door), or drive the cart away, let the lava fall into the drain, and bring
    # the fish back before the water goes.
    L.pin(ring=(-2.3, 3.6), end=(1.95, 3.6), travel=3.4, name='waterPin', freeze='doorPin', freeze_origin=True)
    L.pin(ring=(-2.3, 1.55), end=(1.8, 0.45), travel=3.4, name='lavaPin')
    L.pin(ring=(1.55, -0.45), end=(1.55, 3.3), travel=3.3, name='doorPin', freeze='lavaPin', freeze_origin=False)
    L.tint('doorPin', '#a8d8ff'); L.tint('lavaPin', '#a8d8ff')
    L.wall(-1.75, 0.0, -1.35, 7.0)
    L.wall(1.35, 3.3, 1.75, 7.0)
    L.grid('water', -1.35, 3.8, 9, 10)
    L.grid('lava', -1.35, 1.45, 9, 3)
    L.slant((1.85, 0.1), (3.7, -1.7))
    L.wall(2.9, -8.3, 3.3, -2.4)
    L.add({"prefab": "prefabs/lava_sink.json", "position": [4.3, -6.0], "scale": [1.7, 3.0, 1]})
    L.add({"prefab": "prefabs/lava_sink.json", "position": [0.3, -8.05], "scale": [2.4, 0.39, 1]})
    cart(L, 0.3, -6.05, [(-3.2, -6.05)], pin_ring=(-5.0, -3.4), pin_end=(-5.0, 0.2))
    L.ground()
    return L


def level46():
    L = Level(46, bg=0)
    # A boss level. The boss walks its shelf towards the fish's side while the purple water
    # pin is out. Gas waits in the room under the shelf: pull the pin plugging the shelf's
    # vent and the gas rises onto the boss. Then the water onto the lava, then its floor.
    L.pin(ring=(-1.35, 4.6), end=(-5.3, 4.6), travel=3.6, name='waterPin')
    L.tint('waterPin', '#c9a8ff')
    L.pin(ring=(-1.35, 1.8), end=(-5.3, 1.8), travel=3.6, name='lavaPin')
    L.tank(-4.9, -2.2, 2.0, 7.0)
    L.grid('water', -4.9, 4.8, 9, 7)
    L.grid('lava', -4.9, 2.0, 9, 2)
    L.slant((-5.4, 1.0), (-2.3, -3.4))
    # The boss's shelf with its vent, the gas room under it, and the end the boss must not reach.
    L.wall(0.9, -0.2, 2.6, 0.2)
    L.wall(4.0, -0.2, 5.6, 0.2)
    L.pin(ring=(4.9, 0.0), end=(1.7, 0.0), travel=3.2, name='ventPin')
    L.wall(0.9, -4.4, 1.3, -0.2)
    L.wall(5.2, -4.4, 5.6, -0.2)
    L.wall(0.9, -4.8, 5.6, -4.4)
    L.add({"id": "gas", "prefab": "prefabs/gas.json", "position": [3.3, -2.4]})
    L.enemy('boss', 3.3, 1.05, walk=(-1.4, 0), seconds=0.6, pin='waterPin', name='boss')
    L.enemy_trigger(0.0, 0.2, 1.3, 2.2)
    L.bowl(-1.5, -5.9)
    L.ground()
    return L


def level47():
    L = Level(47, bg=1)
    # The crab is on the clock again, on the walkway to the fish, and the water must cool
    # the lava first. Gas waits under the walkway: pull the pin plugging its vent while the
    # crab walks over it.
    L.pin(ring=(-5.0, 4.6), end=(-0.65, 4.6), travel=3.8, name='waterPin')
    L.pin(ring=(-0.1, 1.4), end=(-4.45, 1.4), travel=3.8, name='lavaPin')
    L.tank(-4.3, -1.3, 1.6, 7.0)
    L.grid('water', -4.3, 4.8, 10, 7)
    L.grid('lava', -4.3, 1.6, 10, 1)
    # The walkway, its vent, and the gas room under it.
    L.wall(-5.6, -3.0, 1.6, -2.6)
    L.wall(3.6, -3.0, 5.6, -2.6)
    L.pin(ring=(4.9, -2.8), end=(1.7, -2.8), travel=3.2, name='ventPin')
    L.wall(1.2, -7.4, 1.6, -3.0)
    L.wall(3.6, -7.4, 4.0, -3.0)
    L.wall(1.2, -7.8, 4.0, -7.4)
    # This gas leaves the fish free to move, so that the crab can reach it.
    L.add({"id": "gas", "prefab": "prefabs/gas.json", "position": [2.6, -5.4],
           "components": [{"$type": "GasPoison", "freezeFish": False}]})
    L.enemy('crab', 4.2, -2.0, walk=(-6.3, 0), seconds=6)
    L.bowl(-2.8, -1.0, scale=1.6)
    L.ground()
    return L


def level48():
    L = Level(48, bg=2)
    # The fish's bubble rests on the room's ceiling pin, and a bomb waits in the room below
    # it. Let the bomb roll out of the side door, shut the door again, and only then drop
    # the fish through the room into the pool.
    L.pin(ring=(-2.3, 3.9), end=(1.95, 4.6), travel=3.4, name='ceilingPin')
    # A short door: pulled, its ring stays under the ceiling pin.
    L.pin(ring=(1.55, 2.4), end=(1.55, 0.45), travel=1.3, name='doorPin')
    L.pin(ring=(-2.3, 1.1), end=(1.95, 0.3), travel=3.4, name='floorPin')
    L.wall(-1.75, 4.1, -1.35, 6.6)
    L.wall(1.35, 4.8, 1.75, 6.6)
    L.wall(-1.75, -8.3, -1.35, 3.7)
    L.wall(1.35, -8.3, 1.75, 0.05)
    L.bomb(0.4, 1.35)
    L.slant((1.8, -0.1), (5.0, -1.6))
    L.grid('water', -1.35, -7.85, 9, 12)
    bubble(L, 0, 5.5)
    L.ground()
    return L


def level49():
    L = Level(49, bg=0)
    # Two bowls, and the crab sets off for the fish at once. The fish's water must cool its
    # lava first, too slowly to beat the crab: bomb the crab from the path pin, then the
    # friend's tank and the fish's.
    L.pin(ring=(-4.65, 4.2), end=(-0.3, 4.2), travel=3.8, name='waterPin')
    L.pin(ring=(0.25, 0.9), end=(-4.1, 0.9), travel=3.8, name='lavaPin')
    L.tank(-3.7, -0.7, 1.1, 7.0)
    L.grid('water', -3.7, 4.4, 10, 8)
    L.grid('lava', -3.7, 1.1, 10, 2)
    L.slant((-3.9, 0.3), (-2.75, -0.9)); L.slant((-0.5, 0.3), (-1.65, -0.9))
    L.pin(ring=(5.05, 3.0), end=(1.1, 3.0), travel=3.6, name='rightPin')
    L.tank(1.5, 4.1, 3.2, 6.2)
    L.grid('water', 1.5, 3.2, 8, 6)
    # The friend's bowl on a shelf; the crab walks under it.
    L.wall(0.6, -4.35, 4.6, -3.95)
    second_bowl(L, 2.6, -1.95, 1.6)
    L.wall(0.0, -6.1, 0.3, -5.3); L.wall(1.8, -6.1, 2.1, -5.3)
    L.path_pin(ring=(2.45, -6.3), end=(-0.1, -6.3), track=[(8.6, -6.3)], name='shelfPin')
    L.bomb(1.05, -5.7)
    L.enemy('crab', 3.3, -7.7, walk=(-4.5, 0), seconds=4.4)
    L.bowl(-2.2, -6.3, scale=1.6)
    L.ground()
    return L


def level50():
    L = Level(50, bg=1)
    # The room under the fish's bubble holds a bomb and gas. Send the door (a path pin) away
    # so that the bomb rolls out; then vent the gas up the chimney or open the floor, so that
    # the fish does not come to rest in the gas, and drop the fish into the pool.
    L.pin(ring=(-2.3, 3.9), end=(1.95, 4.6), travel=3.4, name='ceilingPin')
    L.pin(ring=(1.55, 3.75), end=(1.55, 2.45), travel=1.3, name='ventPin')
    L.path_pin(ring=(1.55, 1.95), end=(1.55, 0.35), track=[(5.0, 1.95)], name='doorPin')
    L.pin(ring=(-2.3, 1.1), end=(1.95, 0.3), travel=3.4, name='floorPin')
    L.wall(-1.75, 4.1, -1.35, 6.6)
    L.wall(1.35, 4.8, 1.75, 6.6)
    L.wall(-1.75, -8.3, -1.35, 3.7)
    L.wall(1.35, -8.3, 1.75, 0.05)
    # The chimney over the door.
    L.wall(1.75, 2.15, 3.6, 2.45)
    L.wall(3.3, 2.45, 3.6, 7.6)
    L.add({"id": "gas", "prefab": "prefabs/gas.json", "position": [-0.3, 2.4],
           "components": [{"$type": "GasPoison", "freezeFish": False}]})
    L.bomb(0.4, 1.35)
    L.slant((1.8, -0.1), (5.0, -1.6))
    L.grid('water', -1.35, -7.85, 9, 12)
    bubble(L, 0, 5.5)
    L.ground()
    return L


LEVELS = {31: level31, 32: level32, 33: level33, 34: level34, 35: level35, 36: level36, 37: level37, 38: level38,
          39: level39, 40: level40, 41: level41, 42: level42, 43: level43, 44: level44,
          45: level45, 46: level46, 47: level47, 48: level48,
          49: level49, 50: level50}
