# Writes the reusable pieces in content/prefabs/ (pins, walls, drop grids, the bowl with
# its collection area, the fish holder, gas, the lava drain, the background).
import math, os
import jfmt
from jfmt import CONTENT
root = os.path.join(CONTENT, 'prefabs') + '/'
def dump(name, obj):
    with open(root + name, 'w') as f:
        f.write(jfmt.dumps(obj))

def r(v): return round(v, 3)

# Puller pin: the sprite's ring sits at the left, the steel rod runs to the right. The ring
# is a second collider where a finger takes the pin (a polygon: a file gives an object one
# component of each type).
dump('pin.json', {"objects": [{
  "name": "Pin", "tag": "Pin",
  "components": [
    {"$type": "SpriteRenderer", "sprite": "pin", "sortingOrder": 7},
    {"$type": "BoxCollider2D", "size": [4.3, 0.4], "offset": [0.09, 0]},
    {"$type": "PolygonCollider2D", "points": [[-2.23, -0.45], [-1.33, -0.45], [-1.33, 0.45], [-2.23, 0.45]]},
    {"$type": "PinPuller"}]}]})

# Dragger: the same pin, tinted, taken along a rail between two ends.
dump('dragger.json', {"objects": [{
  "name": "Dragger", "tag": "Pin",
  "components": [
    {"$type": "SpriteRenderer", "sprite": "pin", "color": "#ffd9a0", "sortingOrder": 7},
    {"$type": "BoxCollider2D", "size": [4.3, 0.4], "offset": [0.09, 0]},
    {"$type": "PolygonCollider2D", "points": [[-2.23, -0.45], [-1.33, -0.45], [-1.33, 0.45], [-2.23, 0.45]]},
    {"$type": "PinPuller", "_pinType": "dragger"}]}]})

# Walls: scale = wanted size / sprite size (wall_h 5.12 x 0.64, wall_v 0.64 x 5.12,
# wall 1.28 x 1.28); the collider follows the scale.
dump('wall_h.json', {"objects": [{"name": "Wall", "components": [
    {"$type": "SpriteRenderer", "sprite": "wall_h", "sortingOrder": 3},
    {"$type": "BoxCollider2D", "size": [5.12, 0.64]}]}]})
dump('wall_v.json', {"objects": [{"name": "Wall", "components": [
    {"$type": "SpriteRenderer", "sprite": "wall_v", "sortingOrder": 3},
    {"$type": "BoxCollider2D", "size": [0.64, 5.12]}]}]})
dump('wall_block.json', {"objects": [{"name": "Wall", "components": [
    {"$type": "SpriteRenderer", "sprite": "wall", "sortingOrder": 3},
    {"$type": "BoxCollider2D", "size": [1.28, 1.28]}]}]})

# Drop grids: one unit per column in the creator's space, scaled so drops sit 0.3 apart;
# the slight tilt keeps the columns from standing as towers once they fall.
dump('water_grid.json', {"objects": [{"name": "WaterGrid", "scale": 0.3, "rotation": 1.5, "components": [
    {"$type": "WaterCreator", "waterParticle": "waterDrop", "_liquidType": "water", "rows": 6, "columns": 10,
     "GScale": 1, "isPipe": False}]}]})
dump('lava_grid.json', {"objects": [{"name": "LavaGrid", "scale": 0.3, "rotation": -1.5, "components": [
    {"$type": "WaterCreator", "waterParticle": "lavaDrop", "lavaParticleRef": "lavaGlow", "lavaSmokeRef": "lavaSmoke",
     "_liquidType": "lava", "rows": 4, "columns": 8, "isPipe": False}]}]})

# The bowl at scale 1 (the sprite is 2.56 units): a glass circle of radius 1.08 around
# (0, -0.12), open above y = 0.76, sand up to y = -0.86. Levels scale it (2 makes a bowl
# 5.1 units wide holding about 130 drops).
cx, cy, R = 0.0, -0.12, 1.08
lip = 0.76
a0 = math.degrees(math.asin((lip - cy) / R))  # angle of the lip above the horizontal
outer, inner = R + 0.05, R - 0.07
pts = []
steps = 14
start, end = 180 - a0, 360 + a0  # from the left lip round the bottom to the right lip
for i in range(steps + 1):
    a = math.radians(start + (end - start) * i / steps)
    pts.append([r(cx + outer * math.cos(a)), r(cy + outer * math.sin(a))])
for i in range(steps, -1, -1):
    a = math.radians(start + (end - start) * i / steps)
    pts.append([r(cx + inner * math.cos(a)), r(cy + inner * math.sin(a))])
# The points above run clockwise on the outside; outlines go counter-clockwise.
def area(p):
    return sum(p[i][0] * p[(i + 1) % len(p)][1] - p[(i + 1) % len(p)][0] * p[i][1] for i in range(len(p))) / 2
if area(pts) < 0: pts.reverse()
# The counting area: the inside of the glass between the sand and the lip.
sand = -0.86
area_pts = []
ri = R - 0.08
b0 = math.degrees(math.asin((sand - cy) / ri))  # negative
for i in range(4):
    a = math.radians(b0 + (a0 - b0) * i / 3)  # right side, from sand up to lip
    area_pts.append([r(cx + ri * math.cos(a)), r(cy + ri * math.sin(a))])
for i in range(4):
    a = math.radians(180 - a0 + (a0 - b0) * i / 3)  # left side, lip down to sand
    area_pts.append([r(cx + ri * math.cos(a)), r(cy + ri * math.sin(a))])
if area(area_pts) < 0: area_pts.reverse()
sand_half = math.sqrt(inner ** 2 - (sand - cy) ** 2) + 0.04
dump('bowl.json', {"objects": [{"name": "Bowl", "components": [
    {"$type": "SpriteRenderer", "sprite": "bowl", "sortingOrder": 9},
    {"$type": "PolygonCollider2D", "points": pts, "friction": 0.1}],
  "children": [
    {"name": "Sand", "components": [
        {"$type": "BoxCollider2D", "size": [r(2 * sand_half), 0.3], "offset": [0, r(sand - 0.15)], "friction": 0.2}]},
    {"id": "area", "name": "CollectionArea", "components": [
        {"$type": "PolygonCollider2D", "isTrigger": True, "points": area_pts},
        {"$type": "WaterTrigger"}]}]}]})

# The fish holder: the nine fish of the collection, one switched on at level start.
fishes = []
for i in range(9):
    fishes.append({
      "id": "fish%d" % i, "name": "fish%d" % i, "layer": 10, "active": False, "scale": 1.3,
      "components": [
        {"$type": "Rigidbody2D", "freezeRotation": True, "gravityScale": 2},
        {"$type": "BoxCollider2D", "size": [1.1, 0.75], "density": 4, "friction": 0.1},
        {"$type": "Animator"},
        {"$type": "SpriteRenderer", "sprite": "fish%d" % i, "sortingOrder": 5},
        {"$type": "MoodSprite", "normalSprite": "fish%d" % i, "happySprite": "fish%d_happy" % i,
         "sadSprite": "fish%d_sad" % i},
        {"$type": "Fish", "secondaryCollider": "fish%dWide" % i}],
      "children": [{"id": "fish%dWide" % i, "name": "WideCollider", "layer": 10,
                    "components": [{"$type": "BoxCollider2D", "size": [1.3, 0.95]}]}]})
dump('fish_holder.json', {"objects": [{
  "name": "FishHolder",
  "components": [{"$type": "FishesHandler", "fishes": ["fish%d" % i for i in range(9)]}],
  "children": fishes}]})

# Poison gas: a trapped puff that drifts up, bounces off walls and pins, eats the water
# of a gas level and wears the fish down; it holds the fish still by default (freezeFish).
# The puff is let out in its first second and lasts the level; a level that wants an
# endless source sets main.looping.
dump('gas.json', {"objects": [{"name": "Gas", "components": [
  {"$type": "ParticleSystem",
   "main": {"duration": 1.2, "looping": False, "playOnAwake": True, "startLifetime": 90, "startSpeed": 0.8,
            "startSize": 0.8, "startColor": "#b4ff8ce6", "gravityModifier": -0.12, "maxParticles": 80},
   "emission": {"rateOverTime": 45},
   "shape": {"shapeType": "Circle", "radius": 0.6},
   "collision": {"enabled": True, "bounce": 0.6, "dampen": 0.02, "radiusScale": 0.5,
                 "sendCollisionMessages": True},
   "renderer": {"sprite": "gas_puff", "sortingOrder": 8}},
  {"$type": "GasPoison"}]}]})

# A drain that swallows lava: a dark basin with a pipe mouth; scale it to the size wanted
# (1.28 units square at scale 1).
dump('lava_sink.json', {"objects": [{"name": "LavaSink", "components": [
    {"$type": "SpriteRenderer", "sprite": "wall_tile", "color": "#4a4f63", "sortingOrder": 2},
    {"$type": "BoxCollider2D", "isTrigger": True, "size": [1.28, 1.28]},
    {"$type": "LavaDestroyer"}],
  "children": [{"name": "Drain", "position": [0, -0.1], "scale": 0.9,
                "components": [{"$type": "SpriteRenderer", "sprite": "pipe_end", "sortingOrder": 2}]}]}]})

dump('background.json', {"objects": [{"name": "Background", "position": [0, 0, 5], "components": [
    {"$type": "SpriteRenderer", "sprite": "bg_0", "sortingOrder": -10}]}]})

# ---------------- props, creatures and the other mechanisms ----------------
def bits(name, sprite, color, count, size, speed=2.0, gravity=1.0, life=0.9, radius=0.3):
    # A one-off burst of pieces, played by whoever owns it (a shattering pane, a breaking stone).
    return {"name": name, "components": [{"$type": "ParticleSystem",
        "main": {"duration": 0.2, "looping": False, "playOnAwake": False, "startLifetime": life,
                 "startSpeed": speed, "startSize": size, "startColor": color, "gravityModifier": gravity},
        "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": count}]},
        "shape": {"shapeType": "Circle", "radius": radius},
        "renderer": {"sprite": sprite, "sortingOrder": 9}}]}

# A stone: heavy (it sinks through water and rolls off pins), knocked along its right
# direction when a pin hits it.
dump('stone.json', {"objects": [{"name": "Stone", "tag": "Stone", "components": [
    {"$type": "Rigidbody2D", "mass": 40, "gravityScale": 10, "angularDrag": 0.5},
    {"$type": "CircleCollider2D", "radius": 0.44, "friction": 0.1},
    {"$type": "SpriteRenderer", "sprite": "stone", "sortingOrder": 6},
    {"$type": "Stone", "velocityOnHit": 0}],
  "children": [bits("StoneBits", "stone", "#c9ced6ff", 9, 0.28, 3.0, 1.5, 1.0, 0.3)]}]})

# Panes: 2.56 x 0.48 at scale 1 (glass in wood 2.56 x 0.64); scale them to the size wanted.
# Plain glass breaks the stone that shatters it; the framed one lets the stone go on.
dump('glass.json', {"objects": [{"name": "Glass", "tag": "Glass", "components": [
    {"$type": "SpriteRenderer", "sprite": "glass_pane", "sortingOrder": 5},
    {"$type": "BoxCollider2D", "size": [2.56, 0.48]}],
  "children": [bits("Shards", "sparkle", "#dff4ffee", 14, 0.35, 2.5, 1.2, 0.8, 0.9)]}]})
dump('glass_wood.json', {"objects": [{"name": "Glass wood", "components": [
    {"$type": "SpriteRenderer", "sprite": "glass_wood", "sortingOrder": 5},
    {"$type": "BoxCollider2D", "size": [2.56, 0.64]}],
  "children": [bits("Shards", "sparkle", "#dff4ffee", 14, 0.35, 2.5, 1.2, 0.8, 0.9)]}]})

# A wooden plank held where it is (kinematic) until a stone lands on it.
dump('wood.json', {"objects": [{"name": "Wood", "components": [
    {"$type": "Rigidbody2D", "bodyType": "Kinematic", "mass": 4, "gravityScale": 4},
    {"$type": "BoxCollider2D", "size": [2.56, 0.44], "friction": 0.5},
    {"$type": "SpriteRenderer", "sprite": "wood_plank", "sortingOrder": 5},
    {"$type": "Wood"}]}]})

# A bomb; the fuse spark pulses.
dump('bomb.json', {"objects": [{"name": "Bomb", "tag": "Bomb", "components": [
    {"$type": "Rigidbody2D", "mass": 6, "gravityScale": 5, "angularDrag": 1},
    {"$type": "CircleCollider2D", "radius": 0.42, "offset": [-0.06, -0.06], "friction": 0.3},
    {"$type": "SpriteRenderer", "sprite": "bomb", "sortingOrder": 6},
    {"$type": "Bomb"}],
  "children": [{"name": "Spark", "position": [0.4, 0.42], "scale": 0.55, "components": [
    {"$type": "SpriteRenderer", "sprite": "sparkle", "color": "#ffe27aff", "sortingOrder": 7},
    {"$type": "ScaleTween", "endScale": 0.8, "duration": 0.25}]}]}]})

# A strip of thorns, 2.56 wide, standing on its position.
dump('thorns.json', {"objects": [{"name": "Thorns", "tag": "Thorn", "components": [
    {"$type": "SpriteRenderer", "sprite": "thorns", "sortingOrder": 5},
    {"$type": "BoxCollider2D", "size": [2.5, 0.42], "offset": [0, 0.24]}]}]})

# Enemies. Walkers are kinematic and carry a scene tween that their linked pin plays;
# levels make fallers dynamic (a kinematic body never touches thorns or walls).
def enemy(name, sprite, size, box, tag="Enemy"):
    return {"objects": [{"name": name, "tag": tag, "components": [
        {"$type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 3, "freezeRotation": True, "mass": 3},
        {"$type": "BoxCollider2D", "size": box[0], "offset": box[1], "friction": 0.4},
        {"$type": "TweenAnimation", "kind": "Move", "relative": True, "autoPlay": False, "ease": "Linear",
         "duration": 3, "endValue": [0, 0, 0]},
        {"$type": "Enemy", "normal": "normal", "sad": "sad", "burnClr": "#ff5a3cff"}],
      "children": [
        {"id": "normal", "name": "Normal", "components": [
            {"$type": "SpriteRenderer", "sprite": sprite, "sortingOrder": 6}]},
        {"id": "sad", "name": "Sad", "active": False, "components": [
            {"$type": "SpriteRenderer", "sprite": sprite + "_sad", "sortingOrder": 6}]}]}]}
dump('enemy_crab.json', enemy("Crab", "enemy_crab", 1.5, ([1.1, 0.8], [0, -0.2])))
dump('enemy_octo.json', enemy("Octo", "enemy_octo", 1.5, ([1.1, 1.1], [0, -0.05])))
dump('boss.json', enemy("Boss", "boss", 2.5, ([2.0, 1.5], [0.05, -0.1])))

# The area in front of the fish that a boss must not reach, unseen by the player. It rides
# a weightless body: a kinematic boss and a static trigger would never meet.
dump('enemy_trigger.json', {"objects": [{"name": "EnemyTrigger", "components": [
    {"$type": "Rigidbody2D", "gravityScale": 0, "freezeRotation": True},
    {"$type": "BoxCollider2D", "isTrigger": True, "size": [1, 1]},
    {"$type": "EnemyTrigger"}]}]})

# A path pin: a pin that travels along its dotted track when tapped, and back on the next tap.
dump('path_pin.json', {"objects": [{"name": "PathPin", "tag": "Pin", "components": [
    {"$type": "SpriteRenderer", "sprite": "pin", "color": "#d6b8ff", "sortingOrder": 7},
    {"$type": "BoxCollider2D", "size": [4.3, 0.4], "offset": [0.09, 0]},
    {"$type": "PinPathMover", "speed": 0.12}]}]})

# A switch pin: a red lever turning on its bolt (the object's position) between its start and
# a target rotation.
dump('switch_pin.json', {"objects": [{"name": "SwitchPin", "tag": "Pin", "components": [
    {"$type": "SpriteRenderer", "sprite": "switch_pin", "sortingOrder": 7},
    {"$type": "BoxCollider2D", "size": [3.4, 0.4], "offset": [1.2, 0]},
    {"$type": "PinPullerType2"}]}]})

# A floor button a stone presses; it lets the body it holds fall.
dump('button.json', {"objects": [{"name": "Button", "components": [
    {"$type": "SpriteRenderer", "sprite": "button_plate", "sortingOrder": 5},
    {"$type": "BoxCollider2D", "size": [1.2, 0.4], "offset": [0, 0.22]},
    {"$type": "TriggerButton", "buttonPressed": "button_plate_pressed"}]}]})

# A gate a button lets go: a wall block on a body held still until then.
dump('gate.json', {"objects": [{"name": "Gate", "components": [
    {"$type": "Rigidbody2D", "bodyType": "Kinematic", "mass": 30, "gravityScale": 6, "freezeRotation": True},
    {"$type": "BoxCollider2D", "size": [1.28, 1.28], "friction": 0},
    {"$type": "SpriteRenderer", "sprite": "wall", "color": "#c9d6ff", "sortingOrder": 4}]}]})

# The pipe a finger draws: a thick line from its origin; levels wire the points.
dump('pipe.json', {"objects": [{"name": "Pipe", "components": [
    {"$type": "LineRenderer", "startWidth": 0.5, "endWidth": 0.5, "startColor": "#8fa3b8ff",
     "endColor": "#c2d2e2ff", "numCapVertices": 4, "sortingOrder": 6},
    {"$type": "PipeConnector", "total": 16}]}]})
dump('pipe_seal.json', {"objects": [{"name": "PipeSeal", "components": [
    {"$type": "SpriteRenderer", "sprite": "pipe_seal", "sortingOrder": 8},
    {"$type": "ScaleTween", "endScale": 1.15, "duration": 0.4}]}]})
