# Levels 26 to 30; gen_levels.py writes them with the others.
import json
import jfmt
from lvl import Level, ROOT, r3


def level26():
    L = Level(26, bg=1)
    # The crab walks while the red water pin is out, and it is heading for the fish. Burn it
    # with the lava first, but the ramp under the lava tips it into the bowl: take the ramp
    # away, then the lava, then the water.
    L.pin(ring=(3.9, 4.2), end=(-0.4, 4.2), travel=3.8, name='waterPin')
    L.tint('waterPin', '#ffb0a0')
    L.tank(0.0, 3.0, 4.4, 6.8)
    L.grid('water', 0.0, 4.4, 10, 7)
    # The left-hand rings sit fully on the screen.
    L.pin(ring=(-4.7, 3.0), end=(-1.4, 3.0), travel=3.4, name='lavaPin')
    L.tank(-4.2, -1.8, 3.2, 5.0)
    L.grid('lava', -4.2, 3.2, 8, 3)
    L.pin(ring=(-4.7, 0.9), end=(-0.3, -0.6), travel=4.6, name='rampPin')
    # The crab's corner: a drain at its feet takes the lava that misses it.
    L.wall(-1.75, -6.9, -1.45, -3.0)
    L.add({"prefab": "prefabs/lava_sink.json", "position": [-3.58, -8.05], "scale": [2.86, 0.39, 1]})
    L.enemy('crab', -2.45, -7.7, walk=(3.6, 0), seconds=0.6, pin='waterPin', flip=True)  # clear of the fish button
    L.bowl(1.3, -5.9)
    L.ground()
    return L


def fan(L, x, y, size=1.0, speed=4):
    # A fan turning at the top of a shaft: four blades round a hub, no collider.
    blades = [{"name": "Blade", "rotation": a, "scale": [r3(size / 5.12 * 2), r3(0.22 / 0.64), 1],
               "components": [{"$type": "SpriteRenderer", "sprite": "wall_h", "color": "#dfe7f2", "sortingOrder": 8}]}
              for a in (0, 90)]
    hub = {"name": "Hub", "scale": 0.5, "components": [
        {"$type": "SpriteRenderer", "sprite": "pipe_end", "sortingOrder": 9}]}
    L.add({"name": "Fan", "position": [r3(x), r3(y)], "components": [
        {"$type": "Rotator", "rotationSpeed": speed, "Axis": [0, 0, 1]}], "children": blades + [hub]})


def level27():
    L = Level(27, bg=2)
    # Gas fills the chamber between the water and the fish, and the octopus swims to the fish
    # while the chamber's floor is open. Vent the gas up the right-hand shaft: it finds the
    # octopus, and gas that has taken an enemy goes with it. The left vent only parks the gas.
    y = -2.0  # everything above the bowl sits this much lower than it is written
    L.pin(ring=(-2.3, 4.1 + y), end=(1.95, 4.1 + y), travel=3.4, name='waterPin')
    L.pin(ring=(-2.3, 0.0 + y), end=(1.95, 0.0 + y), travel=3.4, name='floorPin')
    L.tint('floorPin', '#c9b0ff')
    L.pin(ring=(1.55, 1.55 + y), end=(1.55, 3.95 + y), travel=2.5, name='rightVent')
    L.pin(ring=(-1.55, 1.55 + y), end=(-1.55, 3.95 + y), travel=2.5, name='leftVent')
    L.wall(-1.75, 3.9 + y, -1.35, 7.0 + y)
    L.wall(1.35, 4.3 + y, 1.75, 7.0 + y)
    L.wall(-1.75, -0.2 + y, -1.35, 1.05 + y)
    L.wall(1.35, -0.2 + y, 1.75, 1.05 + y)
    L.grid('water', -1.35, 4.3 + y, 9, 8)
    for w in L.water: w["components"][0]["isGasLevel"] = True
    # This gas leaves the fish free to move, and so to be reached.
    L.add({"id": "gas", "prefab": "prefabs/gas.json", "position": [0, 2.0 + y],
           "components": [{"$type": "GasPoison", "freezeFish": False}]})
    # The shaft on the right, with the octopus at its top; a closed pocket on the left.
    L.wall(1.75, 0.85 + y, 3.6, 1.25 + y)
    L.wall(3.2, 1.25 + y, 3.6, 7.0 + y)
    L.enemy('octo', 2.47, 5.6 + y, walk=(-0.6, -12.3 - y), seconds=2.5, pin='floorPin')
    fan(L, 2.47, 8.2 + y, size=1.0)
    L.wall(-3.6, 0.85 + y, -1.75, 1.25 + y)
    L.wall(-3.6, 1.25 + y, -3.2, 4.6 + y)
    L.wall(-3.6, 4.6 + y, -1.75, 5.0 + y)
    L.slant((-1.9, -2.8), (0.15, -3.7))
    L.bowl(1.0, -5.9)
    L.ground()
    return L


def level28():
    L = Level(28, bg=0)
    # Water sits over lava over the bowl, and the crab walks with the red water pin. Drop the
    # stone through the glass first: the bomb beside it falls on the crab. Then cool the
    # lava with the water, and only then open the floor.
    L.pin(ring=(-3.45, 2.8), end=(0.9, 2.8), travel=3.8, name='waterPin')
    L.tint('waterPin', '#ffb0a0')
    L.pin(ring=(-3.45, -1.3), end=(0.9, -1.3), travel=3.8, name='floorPin')
    L.tank(-2.5, 0.5, -1.1, 6.7)
    L.grid('water', -2.5, 3.0, 10, 12)
    L.grid('lava', -2.5, -1.1, 10, 2)
    # The stone on its pin, the glass, the bomb on the glass, and the crab's corner below.
    L.pin(ring=(4.75, -0.6), end=(1.6, -0.6), travel=3.3, name='stonePin')
    L.wall(1.3, -0.4, 1.6, 0.8)
    L.stone(2.1, -0.02)
    L.pane(2.95, -3.5, 1.9)
    L.bomb(3.3, -2.84)
    L.wall(1.7, -6.9, 2.0, -3.0)
    L.wall(3.9, -8.3, 4.2, -3.0)
    L.enemy('crab', 2.75, -7.7, walk=(-3.6, 0), seconds=0.6, pin='waterPin')
    L.bowl(-1.0, -5.9)
    L.ground()
    return L


def level29():
    L = Level(29, bg=1)
    # The crab walks while the red water pin is out. The lava would burn it, but the purple
    # pin under the lava sends it into the water's basin: send that pin away along its
    # track, drop the lava on the crab, then let the water into the basin and slide the
    # basin's floor out.
    L.pin(ring=(-3.9, 4.0), end=(0.4, 4.0), travel=3.8, name='waterPin')
    L.tint('waterPin', '#ffb0a0')
    L.tank(-3.0, 0.0, 4.2, 6.9)
    L.grid('water', -3.0, 4.2, 10, 9)
    # The basin over the bowl; its floor slides out to the right.
    L.pin(ring=(0.95, -3.0), end=(-3.75, -3.0), dragger=True, rail=(4.3, 0))
    L.wall(-3.6, -2.8, -3.2, 0.0)
    L.wall(0.2, -2.8, 0.6, 0.0)
    # Lava on the right, over the deflector and the crab's corner.
    L.pin(ring=(5.1, 1.8), end=(1.8, 1.8), travel=3.4, name='lavaPin')
    L.tank(2.2, 4.6, 2.0, 3.6)
    L.grid('lava', 2.2, 2.0, 8, 3)
    L.path_pin(ring=(4.7, 0.95), end=(-0.15, 0.5), track=[(4.7, -1.0), (8.6, -1.0)], name='deflector')
    L.wall(1.7, -6.9, 2.0, -3.7)
    L.add({"prefab": "prefabs/lava_sink.json", "position": [3.58, -8.05], "scale": [2.86, 0.39, 1]})
    L.enemy('crab', 2.6, -7.7, walk=(-3.6, 0), seconds=0.6, pin='waterPin')  # clear of the sound button
    L.bowl(-1.2, -5.9)
    L.ground()
    return L


class FinaleLevel(Level):
    # The finale draws its background from all three at random.
    def write(self):
        Level.write(self)
        path = ROOT + 'level%02d.json' % self.n
        with open(path) as f:
            doc = json.load(f)
        for o in doc["objects"][0]["children"]:
            if o.get("prefab") == "prefabs/background.json":
                o["id"] = "background"
                o["components"].append({"$type": "BgController", "Bg": "background",
                                        "AllSprites": ["bg_0", "bg_1", "bg_2"]})
        with open(path, 'w') as f:
            f.write(jfmt.dumps(doc))


def level30():
    L = FinaleLevel(30, bg=2)
    # The boss walks while the red water pin is out, and the level is lost once it reaches
    # the red zone by the bowl. Pour the lava onto the stone's pin, then let the stone drop
    # through the glass roof: the lava follows onto the boss. The stone's pin locks the blue
    # lava pin shut, so pulling it first leaves the boss unburnt.
    # The water's ring sits inside the screen's left edge.
    L.pin(ring=(-4.5, 4.2), end=(-0.6, 4.2), travel=3.4, name='waterPin')
    L.tint('waterPin', '#ffb0a0')
    L.tank(-3.7, -1.0, 4.4, 7.0)
    L.grid('water', -3.7, 4.4, 9, 9)
    # A paddle sliding to and fro over the funnel to the bowl.
    L.add({"name": "Paddle", "prefab": "prefabs/wall_block.json", "position": [-2.5, -1.6],
           "scale": [r3(1.2 / 1.28), r3(0.35 / 1.28), 1],
           "components": [{"$type": "PingPongMove", "endVal": -0.8, "duration": 1.3}]})
    L.slant((-4.7, -2.1), (-2.75, -3.8))
    L.slant((0.7, -2.6), (-0.45, -3.8))
    # Lava over the stone's pin, the glass roof, and the boss in its corner.
    L.pin(ring=(1.85, 1.0), end=(5.1, 1.0), travel=2.65, name='lavaPin')
    L.tank(2.5, 4.9, 1.2, 2.8)
    L.grid('lava', 2.5, 1.2, 8, 3)
    L.pin(ring=(1.85, -0.7), end=(5.0, -0.7), travel=2.6, name='stonePin', freeze='lavaPin', freeze_origin=True)
    L.tint('lavaPin', '#a8d8ff'); L.tint('stonePin', '#a8d8ff')
    L.stone(3.1, -0.06)
    L.wall(2.2, -5.5, 2.5, -0.9)
    L.wall(2.1, -0.5, 2.5, 0.5)
    L.wall(5.0, -8.3, 5.4, 0.6)
    L.pane(3.75, -2.2, 2.5)
    # The boss's stand is tall enough to keep it above the sound button.
    L.wall(2.5, -8.3, 5.0, -6.8)
    L.add({"prefab": "prefabs/lava_sink.json", "position": [3.75, -6.55], "scale": [r3(2.5 / 1.28), 0.39, 1]})
    L.enemy('boss', 3.75, -5.95, walk=(-3.0, 0), seconds=2.0, pin='waterPin')
    L.enemy_trigger(1.1, -8.3, 2.1, -4.9)
    L.add({"name": "Warning", "position": [1.6, -6.6], "components": [
        {"$type": "SpriteRenderer", "sprite": "glow", "color": "#ff503c90", "sortingOrder": 2},
        {"$type": "ScaleTween", "endScale": 1.25, "duration": 0.6}]})
    L.bowl(-1.6, -5.9)
    L.ground()
    return L


LEVELS = {26: level26, 27: level27, 28: level28, 29: level29, 30: level30}
