# Levels 11 to 19; gen_levels.py writes them with the others.
from lvl import Level

def level11():
    L = Level(11, bg=1)
    # A stone rests in a V of two pins. Take one pin away and the stone rolls off the other
    # to that side: on the left it lands on the glass floor of the water tank and shatters
    # it; on the right it shatters the lava's floor.
    L.pin(ring=(-3.35, 5.95), end=(0.35, 5.05), travel=3.2, name='leftPin')
    L.pin(ring=(3.35, 5.95), end=(-0.35, 5.05), travel=3.2, name='rightPin')
    L.stone(0, 5.75)
    # Water tank on the left, lava on the right; each floor is a pane reaching under a
    # chute in the middle, where the stone lands.
    L.wall(-5.2, 1.24, -4.8, 4.3); L.wall(-2.0, 1.24, -1.6, 5.0)
    L.pane(-2.65, 1.0, 5.1)
    L.grid('water', -4.8, 1.24, 9, 10)
    L.wall(4.8, 1.24, 5.2, 3.2); L.wall(1.6, 1.24, 2.0, 5.0)
    L.pane(2.65, 1.0, 5.1)
    L.grid('lava', 2.0, 1.24, 9, 3)
    L.wall(-0.15, 0.76, 0.15, 2.8)
    # Both spill onto slopes down to the bowl.
    L.slant((-5.4, -0.6), (-2.1, -3.6))
    L.slant((5.4, -0.6), (2.1, -3.6))
    L.bowl(0, -5.9)
    L.ground()
    return L

def level12():
    L = Level(12, bg=0)
    # The water's door is held shut until something presses the button beside it. Drop the
    # stone onto the button: the door sinks into its slot and the water runs down to the
    # bowl. The other pin lets the lava down the same slope.
    L.pin(ring=(-3.2, 5.0), end=(0.95, 5.0), travel=3.6, name='stonePin')
    L.wall(-0.75, 5.2, -0.35, 6.6); L.wall(0.65, 5.2, 1.05, 6.6)
    L.stone(0.15, 5.7)
    # The water tank; its door is the lower part of its right wall, with a slot under it.
    L.wall(-5.2, 1.0, -4.8, 4.6)
    L.slant((-5.0, 2.2), (-1.7, 0.8))
    L.wall(-1.6, 2.62, -1.1, 4.6)
    L.gate(-1.6, 1.02, -1.15, 2.6, name='door')
    # Eight rows fill the tank to just under its rim; more would spill onto the stone's pin.
    L.grid('water', -4.8, 2.1, 10, 8)
    L.wall(-1.7, -0.95, -0.95, -0.6, kind='wall_block')
    L.wall(-0.95, -0.95, -0.55, 0.9)
    # The ledge with the button, then the slope down to the bowl.
    L.slant((-0.95, 0.7), (1.3, 0.1))
    L.button(0.15, 0.6, holds='door', angle=-14.9)
    L.slant((1.2, 0.15), (3.3, -1.5))
    L.slant((4.3, -2.0), (1.9, -3.7))
    # Lava on the right, over the same slope.
    L.pin(ring=(4.9, 2.6), end=(1.8, 2.6), travel=3.4, name='lavaPin')
    L.wall(2.2, 2.8, 2.6, 4.4); L.wall(4.7, 2.8, 5.1, 4.4)
    L.grid('lava', 2.6, 2.8, 7, 3)
    L.wall(5.0, -2.2, 5.4, 2.4)
    L.bowl(0, -5.9)
    L.ground()
    return L

def level13():
    L = Level(13, bg=0)
    # The first pipe: draw it from the tank's spout down to the joint above the bowl.
    L.tank(-4.6, -1.6, 3.0, 6.0, bottom_wall=True)
    L.grid('water', -4.6, 3.0, 10, 8)
    L.pipe(origin=(-3.1, 2.4), rest=(-2.0, 0.0), joint=(1.1, -2.7), outlet=(1.1, -3.3))
    # Dots from the pipe's end to the joint show the way to drag it.
    for k in range(1, 9):
        t = k / 9.0
        L.points.append({"name": "PipeWayDot", "position": [round(-2.0 + 3.1 * t, 3), round(0.0 - 2.7 * t, 3)],
                         "components": [{"$type": "SpriteRenderer", "sprite": "path_dot", "sortingOrder": 6}]})
    L.bowl(0, -5.9)
    L.ground()
    return L

def level14():
    L = Level(14, bg=1)
    # The first path pin: the slide waits on the right. Tap it and it travels along its dots
    # under the tank; only then let the water go, or it all runs into the pit.
    L.pin(ring=(-1.35, 2.8), end=(-5.4, 2.8), travel=3.6, name='waterPin')
    L.tank(-5.0, -2.3, 3.0, 6.0)
    L.grid('water', -5.0, 3.0, 9, 9)
    L.path_pin(ring=(1.0, -0.3), end=(4.8, -2.6), track=[(-5.0, -0.3)], name='slidePin')
    # The pit under the tank.
    L.wall(-5.6, -8.3, -5.2, 1.0)
    L.wall(-2.6, -8.3, -2.2, -3.4)
    L.slant((3.2, -2.8), (1.75, -4.2))
    L.bowl(0.4, -5.9)
    L.ground()
    return L

def level15():
    L = Level(15, bg=2)
    # The first switch: a lever under the lava turns on its bolt. As it lies it tips what falls
    # into the drain; tapped, it swings down out of the way. The water on top is too little to
    # cool all that lava: drop the lava onto the lever first, then swing it, then the water.
    L.pin(ring=(2.45, 3.8), end=(-1.9, 3.8), travel=3.8, name='waterPin')
    L.pin(ring=(-2.45, 1.0), end=(1.9, 1.0), travel=3.8, name='lavaPin')
    L.tank(-1.5, 1.5, 1.2, 6.4)
    L.grid('water', -1.5, 4.0, 10, 6)
    L.grid('lava', -1.5, 1.2, 10, 4)
    L.switch_pin(bolt=(-1.8, -0.4), angle=-26, to_angle=-100, length=4.6, name='lever')
    L.slant((-1.95, -2.9), (-1.4, -4.05), thick=0.3)
    # The drain on the right.
    L.wall(2.0, -8.3, 2.4, -3.3)
    L.wall(5.2, -8.3, 5.6, -1.0)
    L.add({"prefab": "prefabs/lava_sink.json", "position": [3.75, -6.8], "scale": [2.3, 2.4, 1]})
    L.bowl(-0.25, -5.9)
    L.ground()
    return L

def level16():
    L = Level(16, bg=0)
    # The tank's right wall is a wooden plank: a stone landing on it knocks it down into its
    # slot and the water runs out. Lava waits over the bowl: let the water cool it before
    # its floor goes.
    L.pin(ring=(4.9, 6.8), end=(1.0, 6.8), travel=3.6, name='stonePin')
    L.wall(1.55, 7.0, 1.85, 7.9); L.wall(2.95, 7.0, 3.25, 7.9)
    L.stone(2.4, 7.5)
    L.slant((3.4, 6.2), (-1.5, 4.5))
    # The water tank, its plank door and the slot the door drops into.
    L.wall(-5.4, 1.0, -5.0, 6.4)
    L.slant((-5.2, 2.3), (-2.15, 1.05))
    L.grid('water', -5.0, 2.4, 10, 11)
    door = L.pane(-1.75, 3.1, 5.0, vertical=True, kind='wood', name='door')
    # It drops straight down its slot, not turning as the stone strikes it nor held by the
    # water pressing it on the slot's side.
    door["components"] = [{"$type": "Rigidbody2D", "freezeRotation": True, "mass": 20, "gravityScale": 10},
                          {"$type": "BoxCollider2D", "friction": 0}]
    L.wall(-2.5, -4.55, -2.1, 1.0)
    L.wall(-1.4, -4.55, -1.0, 0.45)
    L.wall(-2.5, -4.95, -1.0, -4.55)
    L.slant((-1.3, 0.3), (0.4, -0.35), thick=0.3)
    # The lava over the bowl.
    L.pin(ring=(3.95, -3.4), end=(-0.4, -3.4), travel=3.8, name='lavaPin')
    L.tank(0.0, 3.0, -3.2, -0.3)
    L.grid('lava', 0.0, -3.2, 10, 1)
    L.bowl(1.5, -5.9)
    L.ground()
    return L

def level17():
    L = Level(17, bg=2)
    # Gas fills the room between the water and the bowl; its ceiling is glass in a wooden frame
    # and its floor plain glass. A framed pane does not wear the stone out: dropped, it breaks
    # through both and the gas rises up the shaft. Only then let the water in.
    L.pin(ring=(2.75, 5.0), end=(-1.6, 5.0), travel=3.8, name='stonePin')
    L.stone(0.2, 5.65)
    L.wall(-1.5, 1.48, -1.1, 6.9); L.wall(1.5, -1.51, 1.9, 6.9)
    L.pane(0.2, 1.8, 2.6, kind='glass_wood')
    L.pane(0.2, -1.75, 2.6, kind='glass')
    L.wall(-1.5, -1.51, -1.1, 0.0)
    L.add({"id": "gas", "prefab": "prefabs/gas.json", "position": [0.2, 0.0]})
    L.slant((1.75, -1.6), (1.2, -4.0), thick=0.35)
    # The water, behind the room's side door.
    L.pin(ring=(-1.3, -2.8), end=(-1.3, 1.55), travel=1.7, name='doorPin')
    L.wall(-5.4, 0.0, -5.0, 3.6)
    L.slant((-5.2, 1.0), (-1.5, 0.0))
    L.grid('water', -5.0, 1.15, 10, 7)
    for w in L.water: w["components"][0]["isGasLevel"] = True
    L.bowl(0.2, -5.9)
    L.ground()
    return L

def level18():
    L = Level(18, bg=1)
    # The path pin starts as a lid over the bowl and ends as a bridge under the water. The
    # water's pin also opens the lava (both green): empty the lava onto the lid and into the
    # drain first, and move the lid only once the lava has run off it.
    L.pin(ring=(-1.35, 2.8), end=(-5.4, 2.8), travel=3.6, name='waterPin', link='lavaPin')
    L.pin(ring=(3.05, 0.0), end=(-1.3, 0.0), travel=3.8, name='lavaPin')
    L.tint('waterPin', '#9ef59e'); L.tint('lavaPin', '#9ef59e')
    L.tank(-5.0, -2.3, 3.0, 6.2)
    L.grid('water', -5.0, 3.0, 9, 9)
    L.tank(-0.6, 2.1, 0.2, 1.4)
    L.grid('lava', -0.6, 0.2, 9, 2)
    L.path_pin(ring=(-0.9, -2.9), end=(3.35, -3.95), track=[(-0.9, -0.85), (-5.0, -0.85)], name='lidPin')
    # The pit under the water, and the drain right of the bowl.
    L.wall(-5.6, -8.3, -5.2, 0.5)
    L.wall(-2.4, -8.3, -2.0, -3.2)
    L.slant((2.35, -1.45), (1.6, -2.75), thick=0.35)
    L.wall(2.85, -8.3, 3.25, -4.3)
    L.wall(5.2, -8.3, 5.6, -2.0)
    L.add({"prefab": "prefabs/lava_sink.json", "position": [4.25, -6.8], "scale": [1.55, 2.3, 1]})
    L.bowl(0.5, -5.9)
    L.ground()
    return L

def level19():
    L = Level(19, bg=2)
    # Two stones, two glass floors and a lever. The lava's glass floor reaches under the
    # right stone's shaft; the lever as it lies tips what falls into the drain. Swing the
    # lever down only once the lava is gone, then drop the left stone on the water's glass
    # floor: the water runs down the shaft, through the empty room and into the bowl.
    L.pin(ring=(4.9, 3.1), end=(0.55, 3.1), travel=2.6, name='lavaStonePin')
    L.stone(2.45, 3.75)
    L.wall(-1.9, -1.0, -1.5, 2.6); L.wall(1.5, -1.0, 1.9, 4.1); L.wall(3.0, -1.0, 3.4, 4.1)
    L.pane(0.75, -1.24, 5.3, kind='glass')
    L.wall(1.5, -2.3, 1.9, -1.48)
    L.grid('lava', -1.5, -1.0, 10, 2)
    L.switch_pin(bolt=(-1.85, -1.85), angle=-24, to_angle=-110, length=5.6, name='lever')
    # The water up on the left on a glass floor that reaches under the left stone's box.
    L.pin(ring=(2.05, 4.5), end=(-2.3, 4.5), travel=2.8, name='waterStonePin')
    L.stone(-1.7, 5.15)
    L.wall(-5.6, 2.9, -5.0, 6.6); L.wall(-2.6, 4.24, -2.2, 6.6)
    L.wall(-1.2, 4.7, -0.8, 5.8)
    L.pane(-3.1, 4.0, 4.2, kind='glass')
    L.grid('water', -5.0, 4.24, 8, 6)
    L.slant((-5.2, 3.4), (-1.45, 2.75))
    # The drain on the right.
    L.wall(2.75, -8.3, 3.15, -5.2)
    L.wall(5.2, -8.3, 5.6, -2.0)
    L.add({"prefab": "prefabs/lava_sink.json", "position": [4.2, -6.8], "scale": [1.55, 2.3, 1]})
    L.bowl(0.4, -5.9)
    L.ground()
    return L


LEVELS = {11: level11, 12: level12, 13: level13, 14: level14, 15: level15, 16: level16, 17: level17, 18: level18, 19: level19}
