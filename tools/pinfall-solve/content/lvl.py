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

# Where a pin sprite sits to span from its ring to its rod end: centre, length scale, angle
# in degrees and the unit direction from ring to end.
def pin_frame(ring, end):
    (rx, ry), (ex, ey) = ring, end
    dx, dy = ex - rx, ey - ry
    length = math.hypot(dx, dy)
    s = length / (ROD_END - RING)
    ux, uy = dx / length, dy / length
    return rx - RING * s * ux, ry - RING * s * uy, s, math.degrees(math.atan2(dy, dx)), ux, uy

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
        (rx, ry) = ring
        cx, cy, s, ang, ux, uy = pin_frame(ring, end)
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

    # ---- props and creatures ----
    def stone(self, x, y, name=None, facing=0):
        # `facing`: the way a pin's blow sends it (degrees; 0 = right).
        sid = name or self.uid('stone')
        o = {"id": sid, "prefab": "prefabs/stone.json", "position": [r3(x), r3(y)]}
        if facing: o["rotation"] = r3(facing)
        self.other.append(o)
        return sid

    def pane(self, cx, cy, length, vertical=False, kind='glass', thick=None, name=None):
        # Glass (kind 'glass'), glass in a wooden frame ('glass_wood') or a plank ('wood').
        w0, h0 = {'glass': (2.56, 0.48), 'glass_wood': (2.56, 0.64), 'wood': (2.56, 0.44)}[kind]
        t = thick or h0
        o = {"prefab": "prefabs/%s.json" % kind, "position": [r3(cx), r3(cy)],
             "scale": [r3(length / w0), r3(t / h0), 1]}
        if vertical: o["rotation"] = 90
        if name: o["id"] = name; self.ids.add(name)
        self.other.append(o)
        return o

    def bomb(self, x, y, name=None):
        bid = name or self.uid('bomb')
        self.other.append({"id": bid, "prefab": "prefabs/bomb.json", "position": [r3(x), r3(y)]})
        return bid

    def thorns(self, x0, x1, y, flip=False):
        # Strips side by side from x0 to x1, standing on y (hanging from it when flipped).
        n = max(1, int(round((x1 - x0) / 2.4)))
        w = (x1 - x0) / n
        for k in range(n):
            o = {"prefab": "prefabs/thorns.json", "position": [r3(x0 + w * (k + 0.5)), r3(y)],
                 "scale": [r3(w / 2.56), 1, 1]}
            if flip: o["rotation"] = 180
            self.other.append(o)

    def enemy(self, kind, x, y, walk=None, seconds=3, pin=None, dynamic=False, flip=False, name=None,
              loops=1, yoyo=False, scale=1.0):
        # kind: 'crab', 'octo' or 'boss'. walk: how far its tween takes it, (dx, dy).
        eid = name or self.uid(kind)
        prefab = {'crab': 'enemy_crab', 'octo': 'enemy_octo', 'boss': 'boss'}[kind]
        tw = {"$type": "TweenAnimation", "duration": seconds}
        if walk: tw["endValue"] = [r3(walk[0]), r3(walk[1]), 0]
        if loops != 1: tw["loops"] = loops
        if yoyo: tw["loopType"] = "Yoyo"
        # Without a pin the walk starts with the level.
        if pin is None and walk: tw["autoPlay"] = True
        comps = [tw]
        if pin: comps.append({"$type": "Enemy", "pinLinked": pin})
        if dynamic: comps.append({"$type": "Rigidbody2D", "bodyType": "Dynamic"})
        o = {"id": eid, "prefab": "prefabs/%s.json" % prefab, "position": [r3(x), r3(y)], "components": comps}
        sx = -scale if flip else scale
        if flip or scale != 1.0: o["scale"] = [r3(sx), r3(scale), 1]
        self.other.append(o)
        return eid

    def enemy_trigger(self, x0, y0, x1, y1):
        self.other.append({"prefab": "prefabs/enemy_trigger.json", "position": [r3((x0 + x1) / 2), r3((y0 + y1) / 2)],
                           "scale": [r3(abs(x1 - x0)), r3(abs(y1 - y0)), 1]})

    def path_pin(self, ring, end, track, name=None, dots=True, speed=None):
        # A path pin lying from its ring to its rod end; `track` lists the points its ring
        # passes through after the start, in order.
        (rx, ry) = ring
        cx, cy, s, ang, ux, uy = pin_frame(ring, end)
        pid = name or self.uid('pathPin')
        self.ids.add(pid)
        ids = []
        pts = [(rx, ry)] + list(track)
        for k, (px, py) in enumerate(pts):
            i = '%sPoint%d' % (pid, k)
            ids.append(i)
            self.points.append({"id": i, "name": "PathPoint", "position": [r3(px - rx + cx), r3(py - ry + cy)]})
        if dots:
            for (ax, ay), (bx, by) in zip(pts, pts[1:]):
                steps = max(1, int(math.hypot(bx - ax, by - ay) / 0.45))
                for k in range(1, steps + 1):
                    self.points.append({"name": "PathDot", "position": [r3(ax + (bx - ax) * k / steps),
                                                                        r3(ay + (by - ay) * k / steps)],
                        "components": [{"$type": "SpriteRenderer", "sprite": "path_dot", "color": "#e6d6ffd0",
                                        "sortingOrder": 6}]})
        comp = {"$type": "PinPathMover", "pathPoints": ids, "pathMoveObj": pid}
        if speed: comp["speed"] = speed
        obj = {"id": pid, "name": pid[0].upper() + pid[1:], "prefab": "prefabs/path_pin.json",
               "position": [r3(cx), r3(cy)], "components": [comp]}
        if abs(ang) > 0.01: obj["rotation"] = r3(ang)
        if abs(s - 1) > 0.001: obj["scale"] = [r3(s), 1, 1]
        self.pins.append(obj)
        return pid

    def switch_pin(self, bolt, angle, to_angle, length=None, name=None):
        # A lever turning on its bolt from `angle` to `to_angle` (degrees, as plain numbers).
        pid = name or self.uid('switch')
        self.ids.add(pid)
        tid = pid + 'On'
        self.points.append({"id": tid, "name": "SwitchOn", "position": [r3(bolt[0]), r3(bolt[1])],
                            "rotation": r3(to_angle)})
        obj = {"id": pid, "name": pid[0].upper() + pid[1:], "prefab": "prefabs/switch_pin.json",
               "position": [r3(bolt[0]), r3(bolt[1])], "rotation": r3(angle),
               "components": [{"$type": "PinPullerType2", "targetPoint": tid}]}
        if length: obj["scale"] = [r3(length / 3.04), 1, 1]
        self.pins.append(obj)
        return pid

    def gate(self, x0, y0, x1, y1, name=None):
        gid = name or self.uid('gate')
        self.other.append({"id": gid, "prefab": "prefabs/gate.json", "position": [r3((x0 + x1) / 2), r3((y0 + y1) / 2)],
                           "scale": [r3(abs(x1 - x0) / 1.28), r3(abs(y1 - y0) / 1.28), 1]})
        return gid

    def button(self, x, y, holds, angle=0):
        o = {"prefab": "prefabs/button.json", "position": [r3(x), r3(y)],
             "components": [{"$type": "TriggerButton", "bodyToActive": holds}]}
        if angle: o["rotation"] = r3(angle)
        self.other.append(o)

    def pipe(self, origin, rest, joint, outlet, mouth_angle=0):
        # The pipe drawn from `origin` (a tap on the reservoir); it rests hanging to `rest`;
        # bringing its end onto `joint` seals it, and the water then pours at `outlet`.
        pts = [("pipeOrigin", origin), ("pipeRest", rest), ("pipeJoint", joint), ("pipeOutlet", outlet)]
        for i, p in pts:
            self.points.append({"id": i, "name": i[0].upper() + i[1:], "position": [r3(p[0]), r3(p[1])]})
        self.ids.update(i for i, _ in pts)
        # Stream drops go under a holder scaled so that they come out at the drops' size, and
        # outside "Water": they are not part of the level's count.
        self.other.append({"id": "streamDrops", "name": "StreamDrops", "scale": 0.4})
        self.water.append({"id": "stream", "name": "Stream", "position": [r3(rest[0]), r3(rest[1])], "components": [
            {"$type": "WaterCreator", "$enabled": False, "waterParticle": "waterDrop", "waterContainer": "streamDrops",
             "_liquidType": "water", "isPipe": True}]})
        self.other.append({"id": "pipeSealTemplate", "prefab": "prefabs/pipe_seal.json", "active": False})
        self.other.append({"name": "Tap", "position": [r3(origin[0]), r3(origin[1])], "scale": 0.8, "components": [
            {"$type": "SpriteRenderer", "sprite": "pipe_end", "sortingOrder": 8}]})
        self.other.append({"name": "Socket", "position": [r3(joint[0]), r3(joint[1])], "rotation": r3(mouth_angle),
                           "components": [{"$type": "SpriteRenderer", "sprite": "pipe_end", "color": "#ffe7a8",
                                           "sortingOrder": 5},
                                          {"$type": "ScaleTween", "endScale": 1.12, "duration": 0.6}]})
        self.other.append({"id": "pipe", "prefab": "prefabs/pipe.json", "components": [
            {"$type": "PipeConnector", "originPoint": "pipeOrigin", "defaultEndPoint": "pipeRest",
             "pointToConnect": "pipeJoint", "waterGenerator": "stream", "waterEndPoint": "pipeOutlet",
             "_line": "pipe", "pipeSealRef": "pipeSealTemplate"}]})

    def ground(self, y=-8.3):
        self.wall(-5.6, y - 0.9, 5.6, y)

    def write(self):
        kids = list(self.pins) + self.points
        if self.water: kids.append({"name": "Water", "children": self.water})
        if self.lava: kids.append({"name": "Lava", "children": self.lava})
        kids += self.walls + self.other
        bg = {"prefab": "prefabs/background.json", "components": [
            {"$type": "SpriteRenderer", "sprite": "bg_%d" % self.bg}]}
        if self.bg == 1:
            # Clouds drift slowly across the sky: the picture wraps sideways.
            bg["components"][0]["material"] = "bg_drift"
            bg["components"].append({"$type": "TileOffsetMove", "thisMat": "bg_drift", "speed": 0.012})
        kids.append(bg)
        doc = {"objects": [{"name": "Level%d" % self.n, "active": False, "children": kids}]}
        with open(ROOT + 'level%02d.json' % self.n, 'w') as f:
            f.write(jfmt.dumps(doc))
