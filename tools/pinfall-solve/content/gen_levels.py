# Levels 1 to 10. `python3 gen_levels.py [N ...]` writes those levels (all without
# arguments); then run gen_scenes.py and `pinfall-solve --level N` for their replays.
import sys
from lvl import Level

def level1():
    L = Level(1, bg=0)
    # One tank of water straight above the bowl: the pin is its floor.
    L.pin(ring=(-2.45, 0.6), end=(1.9, 0.6), travel=3.8)
    L.tank(-1.5, 1.5, 0.8, 4.6)
    L.grid('water', -1.5, 0.8, 10, 10)
    L.bowl(0, -5.9)
    L.ground()
    return L

def level2():
    L = Level(2, bg=1)
    # Water up on the left, lava lower on the right; both slide down into the bowl.
    L.pin(ring=(-1.35, 2.6), end=(-5.3, 2.6), travel=3.6)      # water
    L.pin(ring=(1.35, 0.4), end=(5.3, 0.4), travel=3.6)        # lava
    L.tank(-4.9, -2.2, 2.8, 6.2)
    L.grid('water', -4.9, 2.8, 9, 11)
    L.tank(2.2, 4.9, 0.6, 2.4)
    L.grid('lava', 2.2, 0.6, 9, 4)
    L.slant((-5.4, 1.2), (-1.1, -3.5))
    L.slant((5.4, -0.6), (1.1, -3.5))
    L.bowl(0, -5.9)
    L.ground()
    return L

def level3():
    L = Level(3, bg=0)
    # Lava waits in the chamber above the bowl; pour the water on it first.
    L.pin(ring=(-2.45, 3.2), end=(1.9, 3.2), travel=3.8)    # water floor
    L.pin(ring=(2.45, -0.9), end=(-1.9, -0.9), travel=3.8)  # lava floor
    L.tank(-1.5, 1.5, -0.7, 6.8)
    L.grid('water', -1.5, 3.4, 10, 11)
    L.grid('lava', -1.5, -0.7, 10, 2)
    L.bowl(0, -5.9)
    L.ground()
    return L

def level4():
    L = Level(4, bg=2)
    # The fish rides in its own bubble. Take the slope to the lava away first, then drop the
    # fish: it slides the other way into the pool.
    L.pin(ring=(4.0, 0.55), end=(-2.3, -1.25), travel=4.4, name='slopePin')
    L.pin(ring=(-2.45, 2.6), end=(1.9, 2.6), travel=3.8, name='ledgePin')
    L.wall(-1.9, 2.8, -1.5, 3.9)
    L.wall(1.5, 2.8, 1.9, 3.9)
    L.slant((-1.9, -1.9), (2.6, -3.5))
    # The pool on the right.
    L.wall(1.5, -8.3, 1.9, -3.9)
    L.wall(4.3, -8.3, 4.7, -2.0)
    L.grid('water', 1.9, -7.85, 8, 10)
    # The lava pit on the left.
    L.wall(-5.6, -8.3, -5.2, -1.2)
    L.wall(-2.5, -8.3, -2.1, -4.5)
    L.grid('lava', -5.2, -7.85, 9, 3)
    L.add({"id": "fishArea", "name": "FishBubble", "position": [0, 3.35], "components": [
        {"$type": "CircleCollider2D", "isTrigger": True, "radius": 1.15},
        {"$type": "WaterTrigger"}], "children": [
        {"name": "Bubble", "scale": 7.4, "components": [
            {"$type": "SpriteRenderer", "sprite": "bubble", "color": "#ffffffc0", "sortingOrder": 6}]}]})
    L.fish(0, 3.3, dynamic=True, area="fishArea")
    L.ground()
    return L

def level5():
    L = Level(5, bg=1)
    # The tank's floor is a dragger: slide it out along its rail.
    L.pin(ring=(0.45, 1.0), end=(-3.9, 1.0), dragger=True, rail=(3.7, 0))
    L.tank(-3.5, -0.5, 1.2, 5.2)
    L.grid('water', -3.5, 1.2, 10, 11)
    L.bowl(-1.9, -5.9)
    L.ground()
    return L

def level6():
    L = Level(6, bg=0)
    # The two green pins move together: the water's pin also opens the lava's floor, and
    # lava falls first. Open the side door and let the lava run into the drain first.
    L.pin(ring=(-2.3, 3.6), end=(1.95, 3.6), travel=3.4, name='waterPin', link='lavaPin')
    L.pin(ring=(-2.3, 1.55), end=(1.8, 0.45), travel=3.4, name='lavaPin')
    L.pin(ring=(1.55, -0.45), end=(1.55, 3.3), travel=3.3, name='doorPin')
    L.tint('waterPin', '#9ef59e'); L.tint('lavaPin', '#9ef59e')
    L.wall(-1.75, 0.0, -1.35, 6.8)
    L.wall(1.35, 3.3, 1.75, 6.8)
    L.grid('water', -1.35, 3.8, 9, 9)
    L.grid('lava', -1.35, 1.45, 9, 4)
    L.slant((1.85, 0.1), (3.7, -1.7))
    L.wall(2.9, -8.3, 3.3, -2.4)
    L.add({"prefab": "prefabs/lava_sink.json", "position": [4.3, -6.0], "scale": [1.7, 3.0, 1]})
    L.bowl(0, -5.9)
    L.ground()
    return L

def level7():
    L = Level(7, bg=2)
    # The blue door is rigged: opening it also yanks the blue lava floor for good, and the
    # lava falls on the fish. Cool the lava with the water instead; the water's pin locks
    # the door shut as it goes.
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
    L.bowl(0, -5.9)
    L.ground()
    return L

def level8():
    L = Level(8, bg=1)
    # Poison gas waits in the chamber between the water and the fish, and gas eats water.
    # Let the gas out through the side vent and up the chimney first.
    L.pin(ring=(-2.3, 3.55), end=(1.95, 4.25), travel=3.4, name='waterPin')
    L.pin(ring=(-2.3, 0.0), end=(1.95, 0.0), travel=3.4, name='floorPin')
    L.pin(ring=(1.55, 1.55), end=(1.55, 4.1), travel=2.4, name='ventPin')
    L.wall(-1.75, -0.2, -1.35, 7.0)
    L.wall(1.35, 4.45, 1.75, 7.0)
    L.wall(1.35, -0.2, 1.75, 1.05)
    # The chimney.
    L.wall(1.75, 0.85, 3.6, 1.25)
    L.wall(3.2, 1.25, 3.6, 7.6)
    L.grid('water', -1.35, 4.45, 9, 8)
    for w in L.water: w["components"][0]["isGasLevel"] = True
    L.add({"id": "gas", "prefab": "prefabs/gas.json", "position": [0, 2.6]})
    L.bowl(0, -5.9)
    L.ground()
    return L

def level9():
    L = Level(9, bg=0)
    # Water over lava over a trapdoor. Too little water to cool all that lava: open the
    # trapdoor, drop the lava into the drain, close the trapdoor, then let the water go.
    L.pin(ring=(-0.65, 3.7), end=(3.8, 3.7), travel=3.5)      # water floor
    L.pin(ring=(-0.65, 1.1), end=(3.8, 1.1), travel=3.5)      # lava floor
    L.pin(ring=(3.95, -1.3), end=(-0.3, -2.44), travel=3.3)   # trapdoor, slopes to the bowl
    L.tank(0.3, 3.0, -1.0, 7.2)
    L.grid('water', 0.3, 3.9, 9, 10)
    L.grid('lava', 0.3, 1.3, 9, 4)
    L.slant((-0.1, -2.35), (-1.75, -3.55))
    # The drain under the trapdoor.
    L.wall(-0.2, -8.3, 0.2, -2.85)
    L.add({"prefab": "prefabs/lava_sink.json", "position": [2.55, -6.3], "scale": [3.6, 2.9, 1]})
    L.bowl(-2.3, -5.9)
    L.ground()
    return L

def level10():
    L = Level(10, bg=2)
    # The fish must drop through the gas chamber into the pool below. This gas does not
    # hold the fish, so it falls as soon as its floor goes: vent the gas first.
    L.pin(ring=(-2.3, 3.6), end=(1.95, 4.3), travel=3.4, name='ceilingPin')
    L.pin(ring=(1.55, 1.45), end=(1.55, 4.15), travel=2.5, name='ventPin')
    L.pin(ring=(-2.3, 0.5), end=(1.95, 0.5), travel=3.4, name='floorPin')
    L.wall(-1.75, 3.8, -1.35, 6.4)
    L.wall(1.35, 4.5, 1.75, 6.4)
    L.wall(-1.75, -8.3, -1.35, 3.4)
    L.wall(1.35, -8.3, 1.75, 0.95)
    L.wall(1.75, 0.75, 3.6, 1.15)
    L.wall(3.2, 1.15, 3.6, 7.6)
    L.add({"id": "gas", "prefab": "prefabs/gas.json", "position": [0, 2.3],
           "components": [{"$type": "GasPoison", "freezeFish": False}]})
    L.grid('water', -1.35, -7.85, 9, 12)
    L.add({"id": "fishArea", "name": "FishBubble", "position": [0, 5.2], "components": [
        {"$type": "CircleCollider2D", "isTrigger": True, "radius": 1.1},
        {"$type": "WaterTrigger"}], "children": [
        {"name": "Bubble", "scale": 7.1, "components": [
            {"$type": "SpriteRenderer", "sprite": "bubble", "color": "#ffffffc0", "sortingOrder": 6}]}]})
    L.fish(0, 4.85, dynamic=True, area="fishArea")
    L.ground()
    return L

LEVELS = {1: level1, 2: level2, 3: level3, 4: level4, 5: level5, 6: level6, 7: level7, 8: level8, 9: level9,
          10: level10}
import levels2, levels3, levels4, levels5, levels6, levels7
for more in (levels2, levels3, levels4, levels5, levels6, levels7):
    LEVELS.update(more.LEVELS)
which = [int(a) for a in sys.argv[1:]] or list(LEVELS)
for n in which:
    LEVELS[n]().write()
