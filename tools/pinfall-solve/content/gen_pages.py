# Writes the fish pages of the game scene: content/pages/fish_selection.json (the fish
# collection, page 3) and content/pages/fish_unlocked.json (the pop-up after play has
# reached a new fish, page 6). Canvas units: 1080 x 1920, origin at the screen's centre.
import glob
import jfmt
from jfmt import CONTENT

FISH_NAMES = ["Sunny", "Skye", "Puffy", "Stripes", "Sailor", "Coral", "Lemon", "Tango", "King"]
PRICES = [0, 2000, 3000, 5000, 6000, 8000, 10000, 12000, 13000]
# Fish a rewarded video unlocks at any time; the rest are reached by play.
VIDEO_FISH = [5, 7]
# The strip pans this far per fish (the page component's step).
PAN_STEP = 700


def dump(path, obj):
    with open(CONTENT + '/' + path, 'w') as f:
        f.write(jfmt.dumps(obj))


def rect(x, y, w, h):
    return {"size": [w, h], "anchoredPosition": [x, y]}


FULL = {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}


def image(name, sprite, x, y, w, h, color="#ffffff", id_=None, sliced=False, target=False, extra=None, kids=None,
          active=True):
    c = {"$type": "Image", "sprite": sprite, "color": color}
    if sliced: c["type"] = "Sliced"
    if not target: c["raycastTarget"] = False
    o = {"name": name, "rect": rect(x, y, w, h), "components": [c] + (extra or [])}
    if id_: o["id"] = id_
    if kids: o["children"] = kids
    if not active: o["active"] = False
    return o


def text(name, s, x, y, w, h, size, color="#ffffff", id_=None, bold=True, align="MiddleCenter"):
    o = {"name": name, "rect": rect(x, y, w, h), "components": [
        {"$type": "Text", "text": s, "fontSize": size, "bold": bold, "color": color, "alignment": align,
         "raycastTarget": False}]}
    if id_: o["id"] = id_
    return o


def button(id_, name, sprite, x, y, w, h, calls, kids, active=True):
    o = {"id": id_, "name": name, "rect": rect(x, y, w, h), "components": [
        {"$type": "Image", "sprite": sprite, "type": "Sliced"}, {"$type": "Button"}, {"$type": "ButtonSound"},
        {"$type": "ButtonActions", "onClick": calls}], "children": kids}
    if not active: o["active"] = False
    return o


def mood_fish(k, name, x, y, w, active, bob=True):
    comps = [{"$type": "Animator"},
             {"$type": "MoodSprite", "normalSprite": "fish%d" % k, "happySprite": "fish%d_happy" % k,
              "sadSprite": "fish%d_sad" % k}]
    if bob: comps.append({"$type": "LoopScaleTweenAnim", "_xx": 1.05, "_yy": 0.95, "_time": 0.8})
    return image(name, "fish%d" % k, x, y, w, w * 200 / 256, id_="%s%d" % (name[:1].lower() + name[1:], k),
                 extra=comps, active=active) | {"name": "%s%d" % (name, k)}


def coin_counter(id_, coin_id, text_id, x, y):
    return {"id": id_, "name": "CoinCounter", "rect": rect(x, y, 300, 96), "components": [
        {"$type": "Image", "sprite": "rounded", "type": "Sliced", "color": "#0c1630", "raycastTarget": False},
        {"$type": "CoinsStatus", "txt": text_id}], "children": [
        image("CounterCoin", "coin", -95, 0, 78, 78, id_=coin_id),
        text("CounterText", "0", 40, 2, 190, 80, 48, id_=text_id)]}


# ---------------- the fish collection ----------------
def fish_item(k):
    col, row = k % 3, k // 3
    x, y = (col - 1) * 320, -300 - row * 246
    kids = [
        image("Shine", "glow", 0, 24, 230, 200, "#ffffff30"),
        image("Fish", "fish%d" % k, 0, 24, 196, 153) | {"components": [
            {"$type": "Image", "sprite": "fish%d" % k, "preserveAspect": True, "raycastTarget": False}]},
        {"name": "FishPrice", "rect": rect(0, -86, 270, 52), "components": [
            {"$type": "Text", "text": str(PRICES[k]), "fontSize": 40, "bold": True, "color": "#fff3c4",
             "alignment": "MiddleCenter", "raycastTarget": False}]}]
    if k in VIDEO_FISH:
        kids.append(button("video%d" % k, "VideoBtn", "button_green", 104, 82, 96, 76,
                           [{"target": "fishPage", "method": "SelectFish", "objectArg": "item%d" % k}],
                           [image("Icon", "icon_video", 0, 3, 58, 58)]))
    return {"id": "item%d" % k, "name": "FishItem%d" % k, "rect": rect(x, y, 300, 230), "components": [
        {"$type": "Image", "sprite": "rounded", "type": "Sliced", "color": "#2a4a86"},
        {"$type": "Button"}, {"$type": "ButtonSound"},
        {"$type": "ButtonActions", "onClick": [{"target": "fishPage", "method": "SelectFish", "objectArg": "item%d" % k}]}],
        "children": kids}


arrow_kids = [image("Icon", "icon_next", 0, 4, 84, 84)]
stage = {"id": "stage", "name": "Stage", "rect": rect(0, 400, 700, 520), "components": [
    {"$type": "Image", "sprite": "panel", "type": "Sliced", "raycastTarget": False}], "children": [
    image("Water", "rounded", 0, 20, 600, 400, "#2f86c8", sliced=True),
    {"id": "unlockBurst", "name": "UnlockBurst", "active": False, "rect": rect(0, 30, 620, 620), "components": [
        {"$type": "Image", "sprite": "rays", "color": "#ffd34dc0", "raycastTarget": False},
        {"$type": "Rotator", "rotationSpeed": 2, "Axis": [0, 0, 1]},
        {"$type": "ScaleTweenAnim", "AnimTime": 0.5},
        # Particles draw under the pages; the rays above are the burst the player sees.
        {"$type": "ParticleSystem", "main": {"duration": 0.1, "looping": False, "playOnAwake": False},
         "emission": {"rateOverTime": 0}}]},
    {"id": "preview", "name": "FishPreview", "rect": rect(0, 40, 360, 281), "children": [
        mood_fish(k, "Preview", 0, 0, 360, k == 0) for k in range(9)]},
    {"id": "previewLock", "name": "PreviewLock", "active": False, "rect": rect(0, 40, 400, 320), "children": [
        image("Lock", "lock", 0, 30, 150, 175),
        text("Hint", "Play more levels to reach it", 0, -120, 560, 60, 36, "#e8f2ff", bold=False)]},
    {"name": "NameWindow", "rect": rect(0, -200, 300, 70), "children": [
        {"id": "nameStrip", "name": "NameStrip", "rect": rect(0, 0, 300, 70), "children": [
            text("Name%d" % k, FISH_NAMES[k], PAN_STEP * k, 0, 300, 70, 54, "#3a2a6a") for k in range(9)]}]}]}

fish_page = {"objects": [{
    "id": "fishPage", "name": "FishSelectionPage", "rect": FULL,
    "components": [
        {"$type": "UIBase",
         "topElements": {"elements": ["title", "fishClose", "fishCounter"], "distance": 400},
         "scaleElements": {"elements": ["stage"], "time": 0.45},
         "bottomElements": {"elements": ["buyRow", "grid"], "distance": 1100, "elementsDelay": 0.06},
         # Previous, next and the coin video keep their own enabled state.
         "buttons": ["fishClose", "priceBtn", "selectBtn"] + ["item%d" % k for k in range(9)] +
                    ["video%d" % k for k in VIDEO_FISH]},
        {"$type": "UpgradeHandler", "upgrades": ["item%d" % k for k in range(9)], "lockFish": "lock",
         "fishBuyPriceTxt": "priceTxt", "selectBtn": "selectBtn", "prevBtn": "prevBtn", "nxtBtn": "nextBtn",
         "upgradeCamera": "nameStrip", "fishPreview": "preview", "unlockEffect": "unlockBurst",
         "blackScreen": "blackScreen", "videoRewardCoinsTxt": "videoCoinsTxt", "coinRef": "fishCoinRef",
         "destinatioPoint": "fishWallet", "previewLock": "previewLock", "notEnoughCoins": "notEnoughCoins"}],
    "children": [
        {"name": "Backdrop", "rect": FULL, "components": [{"$type": "Image", "color": "#13284d"}]},
        image("Glow", "glow", 0, 380, 1100, 900, "#4fa3ff40"),
        {"id": "title", "name": "Title", "rect": rect(0, 720, 720, 200), "components": [
            {"$type": "Image", "sprite": "ribbon", "type": "Sliced", "raycastTarget": False}], "children": [
            text("TitleText", "MY FISH", 0, 22, 520, 130, 84)]},
        button("fishClose", "CloseButton", "button_red", -440, 860, 130, 130,
               [{"target": "gameUi", "method": "CloseFishSelection"}], [image("Icon", "icon_close", 0, 4, 80, 80)]),
        coin_counter("fishCounter", "fishWallet", "fishCounterText", 370, 860),
        stage,
        button("prevBtn", "PrevButton", "button_blue", -455, 400, 130, 170, [{"target": "fishPage", "method": "Prev"}],
               [{"name": "Icon", "rect": rect(0, 4, 84, 84), "scale": [-1, 1, 1], "components": [
                   {"$type": "Image", "sprite": "icon_next", "raycastTarget": False}]}]),
        button("nextBtn", "NextButton", "button_blue", 455, 400, 130, 170, [{"target": "fishPage", "method": "Next"}],
               arrow_kids),
        text("PickHint", "Tap a fish to pick it", 0, -130, 900, 60, 40, "#9fb8e6", bold=False),
        {"id": "buyRow", "name": "BuyRow", "rect": rect(0, 20, 1000, 300), "children": [
            button("priceBtn", "PriceButton", "button_orange", -150, 0, 460, 140,
                   [{"target": "fishPage", "method": "BuyChar", "intArg": 1}],
                   [image("Coin", "coin", -150, 4, 84, 84),
                    text("Price", "0", 45, 6, 280, 110, 64, id_="priceTxt")]),
            button("selectBtn", "SelectButton", "button_green", -150, 0, 460, 140,
                   [{"target": "fishPage", "method": "BuyChar", "intArg": 0}],
                   [text("Label", "SELECT", 0, 6, 420, 110, 64)]),
            {"id": "videoCoins", "name": "VideoCoinsButton", "rect": rect(260, 0, 300, 140), "components": [
                {"$type": "Image", "sprite": "button_blue", "type": "Sliced"}, {"$type": "Button"},
                {"$type": "ButtonSound"},
                {"$type": "ButtonActions", "onClick": [
                    {"target": "fishPage", "method": "WatchToAddCoins", "objectArg": "videoCoins"}]}], "children": [
                image("Icon", "icon_video", -98, 4, 76, 76),
                text("Plus", "+", -30, 6, 50, 100, 54),
                text("Amount", "1000", 60, 6, 150, 100, 50, id_="videoCoinsTxt")]},
            image("CoinRef", "coin", 260, 0, 70, 70, id_="fishCoinRef", active=False)]},
        # Over the pick hint while the wallet cannot pay for the picked fish.
        image("NotEnoughCoins", "rounded", 0, -130, 720, 76, "#e8455a", id_="notEnoughCoins", sliced=True,
              active=False, kids=[image("Coin", "coin", -300, 0, 56, 56),
                                  text("Text", "Not enough coins yet!", 30, 2, 600, 60, 40)]),
        # The items are the grid's only children: an item's place is its fish index.
        {"id": "grid", "name": "FishGrid", "rect": rect(0, 0, 1000, 10), "children": [fish_item(k) for k in range(9)]},
        {"id": "blackScreen", "name": "BlackScreen", "rect": FULL, "components": [
            {"$type": "Image", "color": "#00000000", "raycastTarget": False}]}]}]}
dump('pages/fish_selection.json', fish_page)

# ---------------- the fish-unlocked pop-up ----------------
unlock_page = {"objects": [{
    "name": "FishUnlockedPage", "rect": FULL,
    "components": [
        {"$type": "UIBase", "scaleElements": {"elements": ["unlockPanel"], "time": 0.45},
         "buttons": ["unlockGet", "unlockLater"]}],
    "children": [
        {"name": "Backdrop", "rect": FULL, "components": [{"$type": "Image", "color": "#0b1d3ad9"}]},
        {"id": "unlockPanel", "name": "Panel", "rect": rect(0, 0, 820, 1100), "components": [
            {"$type": "Image", "sprite": "panel", "type": "Sliced", "raycastTarget": False}], "children": [
            {"name": "Ribbon", "rect": rect(0, 520, 760, 200), "components": [
                {"$type": "Image", "sprite": "ribbon", "type": "Sliced", "raycastTarget": False}], "children": [
                text("Title", "NEW FISH!", 0, 22, 560, 130, 80)]},
            image("Rays", "rays", 0, 170, 640, 640, "#ffd34d90",
                  extra=[{"$type": "Rotator", "rotationSpeed": 1, "Axis": [0, 0, 1]}]),
            {"name": "Fishes", "rect": rect(0, 170, 400, 312), "components": [
                {"$type": "FishesHandler", "isInagame": False, "fishUnlockPage": True,
                 "fishes": ["unlockFish%d" % k for k in range(9)]}],
             "children": [mood_fish(k, "UnlockFish", 0, 0, 400, False) for k in range(9)]},
            text("Line1", "A new fish is in reach!", 0, -130, 740, 70, 48, "#3a2a6a"),
            text("Line2", "Get it in your fish collection.", 0, -195, 740, 60, 38, "#5b4d8a", bold=False),
            button("unlockGet", "GetButton", "button_green", 0, -310, 460, 130,
                   [{"target": "gameUi", "method": "ShowFishSelectionFromFishUnlock"}],
                   [image("Icon", "icon_fish", -150, 4, 84, 84), text("Label", "SEE IT", 40, 6, 300, 100, 60)]),
            button("unlockLater", "LaterButton", "button_blue", 0, -440, 300, 100,
                   [{"target": "gameUi", "method": "ShowFishUnlock", "boolArg": False}],
                   [text("Label", "LATER", 0, 4, 260, 80, 46)])]}]}]}
dump('pages/fish_unlocked.json', unlock_page)

# ---------------- the level map ----------------
# One button per level on a strip 384 units apart; the strip scrolls the player's level
# into the middle (3244 - 384 x unlocked). Every open level leads into the game, which
# always plays the saved highest level, through the menu's loading page.
# One button for every level file the game scene lists (gen_scenes.py reads the same).
MAP_LEVELS = len(glob.glob(CONTENT + '/levels/level*.json'))
NODE_STEP = 384
MENU_LOADING_PAGE = 5


def level_node(i):
    x = -2860 + NODE_STEP * i
    return {"id": "lvl%d" % (i + 1), "name": "Level%d" % (i + 1), "rect": rect(x, 0, 250, 250), "components": [
        {"$type": "Image", "sprite": "level_node"}, {"$type": "Button"}, {"$type": "ButtonSound"},
        {"$type": "ButtonActions", "onClick": [{"target": "map", "method": "ShowPage", "intArg": MENU_LOADING_PAGE}]}],
        "children": [
            {"name": "names", "rect": rect(0, -180, 300, 90), "children": [
                {"name": "lName", "rect": FULL, "components": [
                    {"$type": "Text", "text": "Level %d" % (i + 1), "fontSize": 48, "bold": True,
                     "color": "#ffffff", "alignment": "MiddleCenter", "raycastTarget": False}]}]},
            image("lock", "level_node_locked", 0, 0, 250, 250, active=False),
            # The level that plays: its own node, pulsing; the levels before it are ticked.
            image("current", "level_node_current", 0, 0, 290, 290, active=False,
                  extra=[{"$type": "LoopScaleTweenAnim", "_xx": 1.08, "_yy": 1.08, "_time": 0.6}]),
            text("select", str(i + 1), 0, 4, 200, 150, 92),
            image("done", "dot_green", 78, 78, 84, 84, active=False, kids=[image("Tick", "tick", 0, 0, 60, 60)])]}


def trail(i):
    # Three dots from one node to the next.
    x = -2860 + NODE_STEP * i
    return [image("Trail%d_%d" % (i + 1, k), "dot", x + 130 + 62 * k, 0, 30, 30, "#9fc4ff80") for k in range(3)]


level_map = {"objects": [{
    "id": "map", "name": "LevelMap", "rect": FULL,
    "components": [
        {"$type": "Image", "sprite": "square", "color": "#1d3557"},
        {"$type": "LevelSelectionHandler", "levelSlider": "strip", "adLinks": [],
         "lvlButtons": ["lvl%d" % (i + 1) for i in range(MAP_LEVELS)]}],
    "children": [
        {"id": "strip", "name": "Strip", "rect": rect(2860, 0, NODE_STEP * MAP_LEVELS, 400),
         "children": sum((trail(i) for i in range(MAP_LEVELS - 1)), []) +
                     [level_node(i) for i in range(MAP_LEVELS)]}]}]}
dump('pages/level_map.json', level_map)

# ---------------- notices over the game pages ----------------
# The coming-soon pop-up after the last level, the skipped-level notice and the how-to-play
# panel. They sit above every page and work on a stopped clock (the pause page opens the
# panel), so nothing on them animates.
BACKDROP = {"name": "Backdrop", "rect": FULL, "components": [{"$type": "Image", "color": "#0b1d3ad9"}]}


def raised(name, x, y, w, h, face, shade, kids=None, extra=None, id_=None, target=False):
    # A face over a darker shade a little below it, as the game's buttons and panels are drawn.
    face_img = {"$type": "Image", "color": face, "sprite": "rounded", "type": "Sliced"}
    if not target: face_img["raycastTarget"] = False
    o = {"name": name, "rect": rect(x, y, w, h), "components": extra or [], "children": [
        {"name": name + "Shade", "rect": rect(0, -12, w, h), "components": [
            {"$type": "Image", "color": shade, "sprite": "rounded", "type": "Sliced", "raycastTarget": False}]},
        {"name": name + "Face", "rect": rect(0, 0, w, h), "components": [face_img], "children": kids or []}]}
    if id_: o["id"] = id_
    return o


def raised_button(id_, name, label, x, y, w, h, face, shade, calls, size=64):
    return raised(name, x, y, w, h, face, shade, id_=id_, kids=[text(name + "Label", label, 0, 4, w, h, size)],
                  extra=[{"$type": "Image", "color": "#00000000", "sprite": "rounded", "type": "Sliced"},
                         {"$type": "Button"}, {"$type": "ButtonActions", "onClick": calls}, {"$type": "ButtonSound"}])


def notice_panel(title, w, h, kids):
    return [raised("Panel", 0, -20, w, h, "#ffffff", "#c9d3e6", kids=kids),
            raised("Title", 0, h / 2 + 40, 680, 150, "#3d8bff", "#2559b8",
                   kids=[text("TitleText", title, 0, 4, 660, 130, 64)])]


coming_soon = {"id": "comingSoon", "name": "ComingSoonPopup", "active": False, "rect": FULL,
               "children": [BACKDROP] + notice_panel("COMING SOON", 760, 700, [
                   image("Fish", "fish0_happy", 0, 190, 220, 172),
                   text("Line1", "You have played every level!", 0, 50, 720, 70, 40, "#3a2a6a"),
                   text("Line2", "New levels are on their way.", 0, -15, 700, 60, 38, "#5b4d8a", bold=False),
                   raised_button("comingSoonReplay", "ComingSoonReplay", "REPLAY", 0, -130, 480, 120, "#ff8a1f",
                                 "#c2600a", [{"target": "gameUi", "method": "OnlyRetry"}], 56),
                   raised_button("comingSoonMenu", "ComingSoonMenu", "MENU", 0, -260, 480, 110, "#3d8bff", "#2559b8",
                                 [{"target": "gameUi", "method": "GoMenu"}], 52)])}

# Over the failed page for the two seconds before the next level loads; it holds taps back.
level_skipped = {"id": "levelSkipped", "name": "LevelSkippedInfo", "active": False, "rect": FULL,
                 "children": [{"name": "Backdrop", "rect": FULL, "components": [{"$type": "Image", "color": "#0b1d3a99"}]},
                              raised("Banner", 0, 120, 760, 220, "#3ecf6e", "#23924a", kids=[
                                  text("Title", "LEVEL SKIPPED", 0, 30, 700, 110, 72),
                                  text("Line", "On to the next one...", 0, -52, 700, 60, 40, "#eafff0",
                                       bold=False)])]}

HOW_TO = [("Tap a pin to pull it out.", "#3a2a6a", True),
          ("Get half of the water to the fish.", "#3a2a6a", True),
          ("Keep lava, gas, bombs and enemies away.", "#5b4d8a", False),
          ("Stuck? The orange button starts again.", "#5b4d8a", False)]
help_panel = {"id": "helpPanel", "name": "HelpPanel", "active": False, "rect": FULL,
              "children": [BACKDROP] + notice_panel("HOW TO PLAY", 860, 760, [
                  image("Fish", "fish0", -250, 230, 170, 133),
                  image("Bowl", "bowl", 230, 230, 200, 200),
                  image("Hand", "hand", 0, 250, 110, 138)] + [
                  text("Line%d" % (i + 1), s, 0, 70 - 75 * i, 820, 70, 38 if bold else 34, c, bold=bold)
                  for i, (s, c, bold) in enumerate(HOW_TO)] + [
                  raised_button("helpClose", "GotItButton", "GOT IT", 0, -290, 480, 120, "#3ecf6e", "#23924a",
                                [{"target": "gameUi", "method": "HideHelp"}], 60)])}

notices = {"objects": [{"name": "Notices", "rect": FULL, "children": [coming_soon, level_skipped, help_panel]}]}
dump('pages/notices.json', notices)
