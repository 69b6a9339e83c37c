# The level builder gen_levels.py uses: pins by their ring and rod end, walls by their
# corners, drop grids by the box they fill, the bowl and the fish holder. It writes
# content/levels/levelNN.json; the JSON is what the game reads.
import math, os
import jfmt
from jfmt import CONTENT
ROOT = os.path.join(CONTENT, 'levels') + '/'
SP = 0.3       # drop spacing
RING, ROD_END = -1.78, 2.24   # ring centre and rod end along the pin sprite (scale 1)

def r3(v): return round(v, 3)

class Level:
    def __init__(self, n, bg=0, note=''):
        self.n = n; self.bg = bg; self.pins = []; self.points = []; self.water = []; self.lava = []
        self.walls = []; self.other = []; self.note = note; self.ids = set()
    def uid(self, base):
        i = 1
        while '%s%d' % (base, i) in self.ids: i += 1
        self.ids.add('%s%d' % (base, i)); return '%s%d' % (base, i)

    # A puller between its ring (where the finger takes it) and the far end of its rod,
    # pulled out along the ring's side by `travel`.
    def pin(self, ring, end, travel=None, name=None, link=None, freeze=None, freeze_origin=False, dragger=False,
            rail=None, cross=False, carrier=None):
        (rx, ry), (ex, ey) = ring, end
        dx, dy = ex - rx, ey - ry
        length = math.hypot(dx, dy)
        s = length / (ROD_END - RING)
        ang = math.degrees(math.atan2(dy, dx))
        ux, uy = dx / length, dy / length
        cx, cy = rx - RING * s * ux, ry - RING * s * uy
        pid = name or self.uid('pin')
        self.ids.add(pid)
        comp = {"$type": "PinPuller"}
        obj = {"id": pid, "name": pid[0].upper() + pid[1:],
               "prefab": "prefabs/dragger.json" if dragger else "prefabs/pin.json",
               "position": [r3(cx), r3(cy)], "components": [comp]}
        if abs(ang) > 0.01: obj["rotation"] = r3(ang)
        if abs(s - 1) > 0.001: obj["scale"] = [r3(s), 1, 1]
        if dragger:
            # rail: how far the pin's centre may go from where it starts, as (dx, dy); the
            # far point also tells which way the pin lies. Dots show the ring's way.
            fx, fy = rail
            o_id, e_id, t_id = pid + 'From', pid + 'To', pid + 'Way'
            self.points.append({"id": o_id, "name": "RailStart", "position": [r3(cx), r3(cy)]})
            self.points.append({"id": e_id, "name": "RailEnd", "position": [r3(cx + fx), r3(cy + fy)]})
            self.points.append({"id": t_id, "name": "Way", "position": [r3(cx + fx * 3), r3(cy + fy * 3)]})
            steps = int(math.hypot(fx, fy) / 0.45)
            for k in range(1, steps + 1):
                self.points.append({"name": "RailDot", "position": [r3(rx + fx * k / steps), r3(ry + fy * k / steps)],
                                    "components": [{"$type": "SpriteRenderer", "sprite": "path_dot", "sortingOrder": 6}]})
            comp.update({"dragOrig": o_id, "dragEnd": e_id, "targetPoint": t_id})
            if cross: comp["isCrossMove"] = True
        else:
            tid = pid + 'Target'
            tx, ty = cx - ux * travel, cy - uy * travel
            self.points.append({"id": tid, "name": "Target", "position": [r3(tx), r3(ty)]})
            comp["targetPoint"] = tid
        if link: comp["linkPin"] = link
        if freeze:
            comp["pinToFreez"] = freeze
            comp["freezPinToOrigin"] = freeze_origin
        if carrier:
            comp["carrier"] = carrier[0]
            comp["carrierTargetPoint"] = carrier[1]
        self.pins.append(obj)
        return pid

    def tint(self, pid, color):
        for p in self.pins:
            if p["id"] == pid:
                p["components"].append({"$type": "SpriteRenderer", "color": color})

    def wall(self, x0, y0, x1, y1, kind=None):
        # An axis-aligned block from corner to corner.
        w, h = abs(x1 - x0), abs(y1 - y0)
        cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
        kind = kind or ('wall_h' if w >= h else 'wall_v')
        sx, sy = {'wall_h': (5.12, 0.64), 'wall_v': (0.64, 5.12), 'wall_block': (1.28, 1.28)}[kind]
        self.walls.append({"prefab": "prefabs/%s.json" % kind, "position": [r3(cx), r3(cy)],
                           "scale": [r3(w / sx), r3(h / sy), 1]})

    def slant(self, a, b, thick=0.4):
        # A wall along the line a-b.
        (ax, ay), (bx, by) = a, b
        L = math.hypot(bx - ax, by - ay)
        ang = math.degrees(math.atan2(by - ay, bx - ax))
        self.walls.append({"prefab": "prefabs/wall_h.json", "position": [r3((ax + bx) / 2), r3((ay + by) / 2)],
                           "rotation": r3(ang), "scale": [r3(L / 5.12), r3(thick / 0.64), 1]})

    def grid(self, kind, left, bottom, cols, rows, name=None):
        # Drops filling a box whose lower-left inner corner is (left, bottom).
        x = left + SP / 2 + 0.02
        y = bottom + SP / 2 + 0.04 + (rows - 1) * SP
        gid = name or self.uid(kind + 'Grid')
        obj = {"id": gid, "prefab": "prefabs/%s_grid.json" % kind, "position": [r3(x), r3(y)],
               "components": [{"$type": "WaterCreator", "rows": rows, "columns": cols}]}
        (self.water if kind == 'water' else self.lava).append(obj)
        return gid

    def tank(self, left, right, floor, top, t=0.4, bottom_wall=False):
        # Side walls of a box whose inside spans left..right above `floor` (a pin's top).
        self.wall(left - t, floor, left, top)
        self.wall(right, floor, right + t, top)
        if bottom_wall: self.wall(left - t, floor - t, right + t, floor)

    def add(self, obj): self.other.append(obj)

    def bowl(self, x, y, scale=2.0, fish=True, dynamic=False):
        self.other.append({"id": "bowl", "prefab": "prefabs/bowl.json", "position": [r3(x), r3(y)], "scale": scale})
        if fish:
            self.fish(x, y - 1.1 * scale / 2 - 0.05)

    def fish(self, x, y, dynamic=False, area=None, flip=False):
        comp = {"$type": "FishesHandler"}
        if dynamic:
            comp["isFishDynamic"] = True
            if area: comp["waterTrigger"] = area
        obj = {"id": "fishes", "prefab": "prefabs/fish_holder.json", "position": [r3(x), r3(y)], "components": [comp]}
        if flip: obj["scale"] = [-1, 1, 1]
        self.other.append(obj)

    def ground(self, y=-8.3):
        self.wall(-5.6, y - 0.9, 5.6, y)

    def write(self):
        kids = list(self.pins) + self.points
        if self.water: kids.append({"name": "Water", "children": self.water})
        if self.lava: kids.append({"name": "Lava", "children": self.lava})
        kids += self.walls + self.other
        kids.append({"prefab": "prefabs/background.json", "components": [
            {"$type": "SpriteRenderer", "sprite": "bg_%d" % self.bg}]})
        doc = {"objects": [{"name": "Level%d" % self.n, "active": False, "children": kids}]}
        with open(ROOT + 'level%02d.json' % self.n, 'w') as f:
            f.write(jfmt.dumps(doc))
