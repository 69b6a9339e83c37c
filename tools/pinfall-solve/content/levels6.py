# Levels 51 to 55; gen_levels.py writes them with the others.
from lvl import Level
from levels3 import lid
from levels5 import second_bowl, cart


def level51():
    L = Level(51, bg=2)
    # The fish rides its cart again. The green pins move together: the water's pin also
    # opens the lava over the cart's start, so drive the fish away first. Its water waits
    # over a room of gas with an open floor, and gas eats water: vent it up the chimney
    # before the water goes.
    green = '#9ef59e'
    L.pin(ring=(-5.05, 0.8), end=(-1.7, 0.8), travel=3.8, name='lavaPin')
    L.tank(-3.9, -2.1, 1.0, 3.0)
    L.grid('lava', -3.9, 1.0, 6, 4)
    L.add({"prefab": "prefabs/lava_sink.json", "position": [-3.0, -8.05], "scale": [1.8, 0.39, 1]})
    x = 2.0
    L.pin(ring=(x + 2.3, 3.55), end=(x - 1.95, 4.25), travel=3.4, name='waterPin', link='lavaPin')
    L.tint('waterPin', green); L.tint('lavaPin', green)
    L.pin(ring=(x - 1.55, 1.55), end=(x - 1.55, 4.1), travel=2.4, name='ventPin')
    L.wall(x + 1.35, -0.2, x + 1.75, 7.0)
    L.wall(x - 1.75, 4.45, x - 1.35, 7.0)
    L.wall(x - 1.75, -0.2, x - 1.35, 1.05)
    # The chimney, on the room's left.
    L.wall(x - 3.6, 0.85, x - 1.75, 1.25)
    L.wall(x - 3.6, 1.25, x - 3.2, 7.0)  # below the stars
    L.grid('water', x - 1.35, 4.45, 9, 8)
    for w in L.water: w["components"][0]["isGasLevel"] = True
    L.add({"id": "gas", "prefab": "prefabs/gas.json", "position": [x, 2.6]})
    # The cart's two stops keep its bowl clear of the buttons in the corners.
    cart(L, -1.8, -6.4, [(x, -6.4)], scale=1.5, pin_ring=(-5.0, -4.6), pin_end=(-5.0, -1.0))
    L.ground()
    return L


def level52():
    L = Level(52, bg=1)
    # A pipe against the crab, and gas to stop it: the crab walks the walkway to the fish at
    # once. Pull the vent's pin as it crosses the gas room, then take the lid off the pipe's
    # socket and draw the pipe. The blue pins are rigged: the lid's pin locks the vent shut.
    # Every ring lies out of the pipe's reach, up top or down low: a touch in between draws
    # the pipe there.
    blue = '#a8d8ff'
    L.tank(-5.0, -2.4, 1.6, 4.6, bottom_wall=True)
    L.grid('water', -5.0, 1.6, 8, 8)
    L.pipe(origin=(-3.7, 1.0), rest=(-0.6, -0.6), joint=(-2.8, -2.7), outlet=(-2.8, -3.3))
    L.pin(ring=(4.95, 6.3), end=(0.9, 6.3), travel=4.0, name='lidPin', freeze='ventPin', freeze_origin=True,
          carrier=lid(L, -2.8, -2.7, 1.1, (-7.0, -2.7)))
    L.tint('lidPin', blue)
    for o in L.other:
        if o.get("id") == "lid": o["components"][0]["color"] = blue + 'e0'
    # The walkway, its vent (the pin reaches into the walkway on both sides, leaving the
    # gas no crack), and the gas room under it, dug down into the ground.
    L.wall(-5.6, -6.6, 1.0, -6.2)
    L.wall(3.0, -6.6, 5.6, -6.2)
    L.pin(ring=(4.3, -6.4), end=(0.6, -6.4), travel=3.6, name='ventPin')
    L.tint('ventPin', blue)
    L.wall(0.6, -9.6, 1.0, -6.6)
    L.wall(3.0, -9.6, 3.4, -6.6)
    L.wall(0.6, -10.0, 3.4, -9.6)
    L.add({"id": "gas", "prefab": "prefabs/gas.json", "position": [2.0, -8.4],
           "components": [{"$type": "GasPoison", "freezeFish": False}]})
    L.enemy('crab', 5.1, -5.6, walk=(-7.2, 0), seconds=7)
    L.bowl(-2.8, -4.6, scale=1.6)
    L.wall(-5.6, -9.2, 0.6, -8.3)
    L.wall(3.4, -9.2, 5.6, -8.3)
    return L


def level53():
    L = Level(53, bg=2)
    # A boss level. The water's pin sets the boss walking. The bomb over the boss sits on a
    # hook that lets go when a stone presses the button on the ledge above it; the lever
    # under the stone, as it lies, tips the stone off into the bin. Swing the lever, drop the
    # stone, and only once the bomb has fallen let the water go.
    L.pin(ring=(-1.35, 2.6), end=(-5.3, 2.6), travel=3.6, name='waterPin')
    L.tint('waterPin', '#c9a8ff')
    L.tank(-4.9, -2.2, 2.8, 6.2)
    L.grid('water', -4.9, 2.8, 9, 10)
    L.slant((-5.4, 1.2), (-1.9, -3.4))
    # The stone on its pin, and the lever under it.
    L.pin(ring=(4.9, 5.7), end=(1.3, 5.7), travel=3.6, name='stonePin')
    L.wall(1.8, 5.9, 2.1, 6.6); L.wall(3.3, 5.9, 3.6, 6.6)
    L.stone(2.7, 6.2)
    # Swung, it points left, high over the water's pin.
    L.switch_pin(bolt=(1.7, 4.9), angle=-20, to_angle=-160, length=3.0, name='lever')
    # The bin the lever tips the stone into.
    L.wall(4.0, 0.5, 4.4, 2.6)
    L.wall(4.0, 0.1, 5.6, 0.5)
    L.wall(5.2, 0.5, 5.6, 3.0)
    # The button's ledge, and the bomb hanging from it over the boss: the button lets it go.
    L.wall(1.6, 0.2, 4.0, 0.6)
    L.button(2.7, 0.8, holds='bomb')
    L.add({"name": "Rope", "position": [3.45, -0.4], "scale": [0.12, 0.2, 1], "components": [
        {"$type": "SpriteRenderer", "sprite": "wall_v", "color": "#5a4632", "sortingOrder": 5}]})
    bomb = L.bomb(3.45, -1.3, name='bomb')
    for o in L.other:
        if o.get("id") == bomb: o["components"] = [{"$type": "Rigidbody2D", "bodyType": "Kinematic"}]
    L.wall(1.6, -6.6, 5.6, -6.2)
    L.enemy('boss', 3.45, -5.35, walk=(-3.0, 0), seconds=2, pin='waterPin', name='boss')
    L.enemy_trigger(1.05, -6.2, 2.3, -4.4)
    L.bowl(-1.3, -5.9)
    L.ground()
    return L


def level54():
    L = Level(54, bg=0)
    # Two stones over one lever, and two bowls whose water counts together. As the lever
    # lies it tips every stone right, onto the friend's glass; swung, it lets the left stone
    # fall onto the fish's glass, while the right stone still goes right. Swing the lever
    # before the left stone goes.
    L.pin(ring=(-4.4, 5.7), end=(-0.05, 5.7), travel=3.6, name='leftStonePin')
    L.pin(ring=(4.4, 5.7), end=(0.25, 5.7), travel=3.6, name='rightStonePin')
    L.wall(-1.7, 5.9, -1.4, 6.6); L.wall(-0.2, 5.9, 0.1, 6.6)
    L.stone(-0.8, 6.2)
    L.wall(0.25, 5.9, 0.55, 6.6); L.wall(1.75, 5.9, 2.05, 6.6)
    L.stone(1.15, 6.2)
    L.switch_pin(bolt=(-1.6, 4.9), angle=-18, to_angle=-90, length=3.0, name='lever')
    # The fish's water on the left, the friend's on the right; each floor is a pane reaching
    # under the chute in the middle.
    L.wall(-5.2, 1.24, -4.8, 4.3); L.wall(-2.4, 1.24, -2.0, 3.4)
    L.pane(-2.65, 1.0, 5.1)
    L.grid('water', -4.8, 1.24, 8, 7)
    L.wall(4.8, 1.24, 5.2, 4.3); L.wall(2.0, 1.24, 2.4, 3.4)
    L.pane(2.65, 1.0, 5.1)
    L.grid('water', 2.4, 1.24, 8, 7)
    L.wall(-0.15, 0.76, 0.15, 3.4)
    L.slant((-5.4, -0.6), (-3.6, -3.4)); L.slant((5.4, -0.6), (3.6, -3.4))
    # Under the chutes, trays that hold a stone until it crumbles.
    L.wall(-1.9, -0.9, -0.2, -0.6); L.wall(-1.9, -0.6, -1.7, -0.2)
    L.wall(0.2, -0.9, 1.9, -0.6); L.wall(1.7, -0.6, 1.9, -0.2)
    L.bowl(-2.7, -6.1, scale=1.8)
    second_bowl(L, 2.7, -6.1, 1.8)
    L.ground()
    return L


def level55():
    L = Level(55, bg=0)
    # The crab runs at the fish while the red water pin is out, and the bomb over the bowl
    # would fall on the fish. The purple pin is a ramp waiting on the right: send it along
    # its dots under the bomb, and the bomb rolls down it onto the crab. The ramp would carry
    # the water off too: tap it again to send it back before the water goes.
    L.pin(ring=(0.05, -1.0), end=(-2.65, -1.0), travel=3.0, name='bombPin')
    L.wall(-2.5, -0.8, -2.2, 0.2); L.wall(-0.8, -0.8, -0.5, 0.2)
    L.bomb(-1.5, -0.35)
    L.path_pin(ring=(1.0, -2.3), end=(5.0, -4.0), track=[(-2.4, -2.3)], name='rampPin')
    L.pin(ring=(-2.85, 2.4), end=(-5.6, 2.4), travel=3.0, name='waterPin')
    L.tint('waterPin', '#ffb0a0')
    L.tank(-5.2, -3.4, 2.6, 5.8)
    L.grid('water', -5.2, 2.6, 6, 10)
    L.slant((-5.6, 1.4), (-2.3, -4.3))
    # The crab's corner: its back wall stops the bomb.
    L.wall(3.45, -6.9, 3.75, -4.2)
    L.enemy('crab', 2.75, -7.7, walk=(-3.6, 0), seconds=0.6, pin='waterPin')
    L.bowl(-1.5, -5.9)
    L.ground()
    return L


LEVELS = {51: level51, 52: level52, 53: level53, 54: level54, 55: level55}
