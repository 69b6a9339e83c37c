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
