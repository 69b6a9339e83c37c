# Writes the scenes in content/scenes/ and their build list: the start-up scene, the menu,
# the game scene (every content/levels/level*.json in order, the page controller, sound,
# hints, timer, effect templates, camera) and the level-entry scene. Run it again after
# adding a level.
import glob, json, os
import jfmt
import popups_ui, promo_ui, services_ui
from jfmt import CONTENT
root = CONTENT + '/'
def dump(path, obj):
    with open(root + path, 'w') as f:
        f.write(jfmt.dumps(obj))

def fx(id_, name, sprite, count, lifetime, speed, size, color, gravity=0.0, radius=0.15, order=12):
    return {"id": id_, "name": name, "components": [{"$type": "ParticleSystem",
        "main": {"duration": 0.1, "looping": False, "playOnAwake": True, "startLifetime": lifetime,
                 "startSpeed": speed, "startSize": size, "startColor": color, "gravityModifier": gravity},
        "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": count}]},
        "shape": {"shapeType": "Circle", "radius": radius},
        "renderer": {"sprite": sprite, "sortingOrder": order}}]}

def drop(id_, name, layer, liquid, extra, friction):
    # A body of radius 0.15 that its liquid's surface draws (see liquid_surface below). The
    # grid's 0.3 scale times this scale is 1.
    return {"id": id_, "name": name, "layer": layer, "scale": 3.3333, "components": [
        {"$type": "Rigidbody2D", "freezeRotation": True},
        {"$type": "CircleCollider2D", "radius": 0.15, "friction": friction},
        {"$type": "LiquidDrop", "liquid": liquid}] + extra}

# Each liquid's drops melt into one body: drops up to about 0.6 units apart merge (they
# rest 0.3 apart) and a lone drop is about 0.46 wide. Lava's surface adds a glow outside
# and slow colour waves. Surfaces draw among the walls (order 3) and before them, so a
# container's walls cover the rim where the liquid presses against them.
def liquid_surface(name, liquid, style):
    return {"name": name, "components": [{"$type": "LiquidRenderer", "liquid": liquid, "sortingOrder": 3,
                                          "style": style}]}

WATER_STYLE = {"radius": 0.45, "threshold": 0.55, "color": "#5ab8ffeb", "deepColor": "#1e66dcf2",
               "depthPixels": 90, "rimColor": "#2a5fc4", "surfaceColor": "#e8f8ff", "rimPixels": 4,
               "glossColor": "#ffffffd0", "glossPixels": 6}
LAVA_STYLE = {"radius": 0.45, "threshold": 0.5, "color": "#ff9424", "deepColor": "#e0470c", "depthPixels": 50,
              "rimColor": "#a52a08", "surfaceColor": "#ffe080", "rimPixels": 4,
              "glossColor": "#fff6d0a0", "glossPixels": 5, "glowColor": "#ff7a1890", "glowPixels": 16,
              "flowColor": "#ffc640a0", "flowSpeed": 1}

levels = sorted(glob.glob(root + 'levels/level*.json'))
level_ids = ['level%d' % (i + 1) for i in range(len(levels))]

def ui_rect(x, y, w, h, anchor=(0.5, 0.5)):
    return {"anchor": list(anchor), "size": [w, h], "anchoredPosition": [x, y]}

# Tutorial hints: a pointing hand at the pin and a short line of text, in canvas units
# (100 per world unit, origin at the screen's centre).
import hints_data
hint_objs = []
for i, (_, hand, text_at, text) in enumerate(hints_data.HINTS):
    hint_objs.append({"id": "hint%d" % (i + 1), "name": "Hint%d" % (i + 1), "active": False,
        "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
        "children": [
          {"name": "Bubble", "rect": ui_rect(text_at[0] * 100, text_at[1] * 100, 660, 130),
           "components": [{"$type": "Image", "sprite": "panel", "type": "Sliced", "color": "#fffaf0f0",
                           "raycastTarget": False}],
           "children": [{"name": "Text", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [-60, -30]},
                         "components": [{"$type": "Text", "text": text, "fontSize": 38, "bold": True,
                                         "color": "#3a2a6a", "alignment": "MiddleCenter", "wrap": True,
                                         "raycastTarget": False}]}]},
          {"name": "Hand", "rect": {"anchor": [0.5, 0.5], "pivot": [0.3, 0.95], "size": [128, 160],
                                    "anchoredPosition": [hand[0] * 100, hand[1] * 100]},
           "components": [{"$type": "Image", "sprite": "hand", "raycastTarget": False},
                          {"$type": "LoopScaleTweenAnim", "_xx": 0.85, "_yy": 0.85, "_time": 0.45}]}]})

game = {"objects": [
  {"id": "camera", "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
   "components": [{"$type": "Camera", "orthographicSize": 9.6, "backgroundColor": "#1d6fa5"}]},
  {"id": "templates", "name": "Templates", "active": False, "children": [
    drop("waterDrop", "WaterDrop", 9, "water", [], 0.0),
    drop("lavaDrop", "LavaDrop", 11, "lava", [{"$type": "LavaParticle"}], 0.05),
    {"id": "lavaGlow", "name": "LavaGlow", "scale": 3, "components": [
        {"$type": "SpriteRenderer", "sprite": "lava_glow", "color": "#ffffffb0", "sortingOrder": 2}]},
    {"id": "lavaSmoke", "name": "LavaSmoke", "components": [{"$type": "ParticleSystem",
        "main": {"duration": 2, "looping": True, "startLifetime": 1.6, "startSpeed": 0.6, "startSize": 0.7,
                 "startColor": "#d8d2cc70", "gravityModifier": -0.05, "maxParticles": 12},
        "emission": {"rateOverTime": 4},
        "shape": {"shapeType": "Cone", "angle": 15, "radius": 0.3},
        "renderer": {"sprite": "smoke", "sortingOrder": 8}}]},
    fx("lavaEffect", "LavaBurn", "sparkle", 7, 0.6, 2.2, 0.4, "#ff9a2ef0", -0.1, 0.2),
    fx("lavaWaterContactEffect", "Steam", "smoke", 3, 0.9, 0.9, 0.75, "#eef2f6c8", -0.12, 0.15),
    fx("blastEffect", "Blast", "blast", 1, 0.45, 0.0, 2.6, "#ffffffff", 0.0, 0.0, 14),
    fx("waterSplashEffect", "Splash", "water_drop", 4, 0.45, 2.4, 0.22, "#bfe6ffe0", 0.5, 0.1, 10)]},
  {"id": "sound", "name": "SoundManager", "components": [{"$type": "SoundManager",
      "MUSICSOURCE": ["music"], "SORUCE1": "channel1", "SOURCE2": "channel2", "SOURCE3": "channel3",
      "SOURCE4": "channel4",
      "bg_music_clip": ["music_level", "music_fail", "music_complete"],
      "source1clips": ["sfx_button"],
      "source2clips": ["sfx_success", "sfx_lava_hiss"],
      "source3clips": ["sfx_button", "sfx_pin", "sfx_happy", "sfx_sad"],
      "source4clips": ["sfx_splash"]}],
   "children": [
     {"id": "music", "name": "Music", "components": [{"$type": "AudioSource", "playOnAwake": False, "volume": 0.6}]},
     {"id": "channel1", "name": "Channel1", "components": [{"$type": "AudioSource", "playOnAwake": False}]},
     {"id": "channel2", "name": "Channel2", "components": [{"$type": "AudioSource", "playOnAwake": False}]},
     {"id": "channel3", "name": "Channel3", "components": [{"$type": "AudioSource", "playOnAwake": False}]},
     {"id": "channel4", "name": "Channel4", "components": [{"$type": "AudioSource", "playOnAwake": False}]}]},
  {"id": "gm", "name": "GameManager", "components": [{"$type": "GameManager",
      "levelsList": level_ids, "_uiHandler": "ui", "_helpHandler": "hints",
      "lavaEffect": "lavaEffect", "lavaWaterContactEffect": "lavaWaterContactEffect",
      "blastEffect": "blastEffect", "waterSplashEffect": "waterSplashEffect",
      "PinMoveCamera": "camera", "type": 2, "distanceToMove": 2}]},
  {"id": "ui", "include": "pages/game_ui.json"},
  {"id": "hints", "name": "Hints", "rect": {"size": [1080, 1920]},
   "components": [{"$type": "Canvas", "sortingOrder": 8},
                  {"$type": "HelpHandler", "helps": ["hint%d" % (i + 1) for i in range(len(hint_objs))],
                   "hintLevels": [h[0] for h in hints_data.HINTS]}],
   "children": hint_objs},
  liquid_surface("WaterSurface", "water", WATER_STYLE),
  liquid_surface("LavaSurface", "lava", LAVA_STYLE),
  {"id": "levels", "name": "Levels", "children": [
      {"id": lid, "include": "levels/" + os.path.basename(p)} for lid, p in zip(level_ids, levels)]}]}
dump('scenes/MainGame_New.json', game)
dump('scenes/build.json', {"scenes": ["Bootstrap", "Menu", "MainGame_New", "SetLevel"]})

# ---------------- menu ----------------
def full(name, id_=None, active=True, comps=None, kids=None):
    o = {"name": name, "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}}
    if id_: o["id"] = id_
    if not active: o["active"] = False
    if comps: o["components"] = comps
    if kids: o["children"] = kids
    return o

def text(name, s, x, y, w, h, size, color="#ffffff", anchor=(0.5, 0.5), id_=None, bold=True):
    o = {"name": name, "rect": ui_rect(x, y, w, h, anchor), "components": [
        {"$type": "Text", "text": s, "fontSize": size, "bold": bold, "color": color, "alignment": "MiddleCenter",
         "raycastTarget": False}]}
    if id_: o["id"] = id_
    return o

def button(id_, name, sprite, x, y, w, h, calls, label=None, icon=None, anchor=(0.5, 0.5), label_size=64,
           extra=None):
    kids = []
    if icon:
        isz = min(w, h) * 0.62
        ix = -w / 2 + h / 2 if label else 0
        kids.append({"name": "Icon", "rect": ui_rect(ix, 4, isz, isz), "components": [
            {"$type": "Image", "sprite": icon, "raycastTarget": False}]})
    if label:
        lx = h * 0.3 if icon else 0
        kids.append({"name": "Label", "rect": ui_rect(lx, 6, w - (h * 0.6 if icon else 40), h - 30), "components": [
            {"$type": "Text", "text": label, "fontSize": label_size, "bold": True, "color": "#ffffff",
             "alignment": "MiddleCenter", "raycastTarget": False}]})
    comps = [{"$type": "Image", "sprite": sprite, "type": "Sliced"}, {"$type": "Button"}, {"$type": "ButtonSound"}]
    comps += extra or []
    comps.append({"$type": "ButtonActions", "onClick": calls})
    return {"id": id_, "name": name, "rect": ui_rect(x, y, w, h, anchor), "components": comps, "children": kids}

def sound_manager(music=True):
    o = json.loads(json.dumps(game["objects"][2]))
    o["components"][0]["PlayMusicDefault"] = music
    return o

def toggle(id_, label, icon, y, method):
    return {"name": label + "Row", "rect": ui_rect(0, y, 600, 150), "children": [
        {"name": "Icon", "rect": ui_rect(-210, 0, 120, 120), "components": [
            {"$type": "Image", "sprite": icon, "color": "#4b3f8f", "raycastTarget": False}]},
        text("Label", label, -20, 0, 240, 100, 54, "#3a2a6a"),
        {"id": id_, "name": label + "Toggle", "rect": ui_rect(200, 0, 190, 120), "components": [
            {"$type": "Image", "sprite": "button_green", "type": "Sliced"},
            {"$type": "Animator"},
            {"$type": "Button"}, {"$type": "ButtonSound"},
            {"$type": "ButtonActions", "onClick": [
                {"target": "settingsPage", "method": "OnOrOFF", "objectArg": id_},
                {"target": "settingsPage", "method": method, "objectArg": id_}]}]}]}

level_count = len(levels)
menu = {"objects": [
  {"id": "camera", "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
   "components": [{"$type": "Camera", "orthographicSize": 9.6, "backgroundColor": "#1d3557"}]},
  sound_manager(True),
  {"id": "menuUi", "name": "MenuUI", "rect": {"size": [1080, 1920]},
   "components": [{"$type": "Canvas", "sortingOrder": 10},
                  {"$type": "UIHandlerBase", "pages": ["mapPage", None, "settingsPage", None, None, "loadingPage"]}],
   "children": [
     full("MapPage", "mapPage", True, None, [
       # The map names the level PLAY opens on the button's label.
       {"id": "map", "prefab": "pages/level_map.json",
        "components": [{"$type": "LevelSelectionHandler", "playLabel": "playLabel"}]},
       {"name": "TitleRibbon", "rect": ui_rect(0, -250, 760, 220, (0.5, 1)), "components": [
           {"$type": "Image", "sprite": "ribbon", "type": "Sliced", "raycastTarget": False}], "children": [
         text("GameTitle", "PINFALL", 0, 22, 560, 150, 100, "#ffffff")]},
       text("Tagline", "Tap a pin, guide the water home.", 0, -420, 900, 80, 46, "#cfe3ff", (0.5, 1), bold=False),
       {"name": "MenuFish", "rect": ui_rect(0, 335, 170, 132), "components": [
           {"$type": "Image", "sprite": "fish0_happy", "raycastTarget": False},
           {"$type": "LoopScaleTweenAnim", "_xx": 1.05, "_yy": 0.95, "_time": 0.8}]},
       {"name": "MenuBowl", "rect": ui_rect(0, 340, 300, 300), "components": [
           {"$type": "Image", "sprite": "bowl", "raycastTarget": False}],
        "children": [popups_ui.bowl_decorations()]},
       button("playBtn", "PlayButton", "button_green", 0, 330, 560, 190,
              [{"target": "menuUi", "method": "ShowPage", "intArg": 5}], label="PLAY", icon="icon_play",
              anchor=(0.5, 0), label_size=84, extra=[{"$type": "LoopScaleTweenAnim", "_xx": 1.06, "_yy": 1.06,
                                                      "_time": 0.6}]),
       button("settingsBtn", "SettingsButton", "button_blue", -110, -110, 140, 140,
              [{"target": "menuUi", "method": "ShowPage", "intArg": 2}], icon="icon_settings", anchor=(1, 1)),
       button("levelEntryBtn", "LevelEntryButton", "button_orange", 130, -110, 200, 140,
              [{"target": "loadingPage", "method": "OpenToSetLevel"}], label="GO TO", anchor=(0, 1), label_size=40)]
         + popups_ui.menu_buttons(button, text) + services_ui.menu_buttons(button)
         + [promo_ui.more_games_tile()]),
     full("SettingsPage", "settingsPage", False, [
         {"$type": "Settings", "musicBtn": "musicToggle", "soundBtn": "soundToggle", "vibrationBtn": "vibrationToggle",
          "MusicImg": "musicToggle", "SoundImg": "soundToggle", "VibrationImg": "vibrationToggle",
          "OnSprite": "button_green", "OffSprite": "button_grey"}], [
       full("Backdrop", comps=[{"$type": "Image", "color": "#0b1d3ad9"}]),
       {"name": "Panel", "rect": ui_rect(0, 0, 760, 820), "components": [
           {"$type": "Image", "sprite": "panel", "type": "Sliced"}], "children": [
         text("Title", "SETTINGS", 0, 300, 600, 120, 76, "#3a2a6a"),
         toggle("musicToggle", "Music", "icon_music", 120, "OnOffMuisc"),
         toggle("soundToggle", "Sounds", "icon_sound_on", -40, "OnOffSounds"),
         toggle("vibrationToggle", "Vibrate", "icon_vibration", -200, "OnOffVibration")]},
       button("settingsClose", "CloseButton", "button_red", 330, 380, 130, 130,
              [{"target": "menuUi", "method": "ShowPage", "intArg": 0}], icon="icon_close")]),
     full("LaunchPage", "loadingPage", False, [{"$type": "LaunchLoading", "loadingBar": "loadingFill"}], [
       full("Backdrop", comps=[{"$type": "Image", "sprite": "square", "color": "#16325c"}]),
       text("Title", "Get ready!", 0, 160, 900, 140, 96, "#ffd166"),
       {"name": "Bar", "rect": ui_rect(0, -60, 760, 72), "components": [
           {"$type": "Image", "sprite": "progress_bg", "type": "Sliced", "raycastTarget": False}], "children": [
         {"id": "loadingFill", "name": "Fill", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [-16, -16]},
          "components": [{"$type": "Image", "sprite": "progress_fill", "type": "Filled", "fillMethod": "Horizontal",
                          "fillOrigin": 0, "fillAmount": 0, "raycastTarget": False}]}]},
       text("Hint", "Tap pins in the right order.", 0, -200, 900, 80, 44, "#cfe3ff", bold=False)])]}]}
def find(o, id_):
    if isinstance(o, dict):
        if o.get("id") == id_: return o
        o = list(o.values())
    if isinstance(o, list):
        for x in o:
            r = find(x, id_)
            if r: return r
    return None
find(menu, "playBtn")["children"][-1]["id"] = "playLabel"
menu["objects"] += services_ui.menu_objects()
dump('scenes/Menu.json', menu)

# ---------------- start-up scene ----------------
# The app manager and everything the player meets outside the levels live here and last
# the whole run: the loading screen, the toast, the welcome page and the reward pop-up.
def panel_button(id_, name, sprite, x, y, w, h, target, method, label, icon=None, size=56):
    return button(id_, name, sprite, x, y, w, h, [{"target": target, "method": method}], label=label, icon=icon,
                  label_size=size)

welcome_page = full("WelcomePage", "welcomePage", True, [{"$type": "WelcomePageHandler", "PopUp": "welcomePanel"}], [
  full("Backdrop", comps=[{"$type": "Image", "color": "#0b1d3ae6"}]),
  {"id": "welcomePanel", "name": "Panel", "rect": ui_rect(0, 0, 920, 1180), "components": [
      {"$type": "Image", "sprite": "panel", "type": "Sliced"}], "children": [
    text("Title", "Welcome!", 0, 440, 760, 140, 92, "#3a2a6a"),
    {"name": "Fish", "rect": ui_rect(0, 250, 220, 170), "components": [
        {"$type": "Image", "sprite": "fish0_happy", "raycastTarget": False},
        {"$type": "LoopScaleTweenAnim", "_xx": 1.05, "_yy": 0.95, "_time": 0.8}]},
    {"name": "Body", "rect": ui_rect(0, 40, 780, 200), "components": [
        {"$type": "Text", "text": "Pull the pins and guide the water to the fish. Before you play, please read "
                                  "our terms of service and privacy policy.",
         "fontSize": 40, "color": "#4b3f8f", "alignment": "MiddleCenter", "wrap": True, "raycastTarget": False}]},
    panel_button("termsBtn", "TermsButton", "button_blue", -200, -140, 360, 110, "welcomePage",
                 "Termsbuttonclicked", "Terms", size=44),
    panel_button("privacyBtn", "PrivacyButton", "button_blue", 200, -140, 360, 110, "welcomePage",
                 "Privacypolicyclicked", "Privacy", size=44),
    panel_button("acceptBtn", "AcceptButton", "button_green", 0, -320, 560, 160, "welcomePage",
                 "Acceptbuttonclicked", "ACCEPT", size=72),
    panel_button("closeAppBtn", "CloseAppButton", "button_grey", 0, -480, 360, 100, "welcomePage",
                 "Closeappclicked", "Close app", size=40)]}])

reward_popup = full("CoinsAddedPopUp", "coinsPopUp", True, [
    {"$type": "CoinsAddedPopUp", "PopUp": "coinsPanel", "ClaimBtn": "claimBtn", "Claim2XBtn": "claim2xBtn",
     "Desc": "coinsDesc", "RewardDesc": "coinsAmount"}], [
  full("Backdrop", comps=[{"$type": "Image", "color": "#0b1d3ad0"}]),
  {"id": "coinsPanel", "name": "Panel", "rect": ui_rect(0, 0, 860, 900), "components": [
      {"$type": "Image", "sprite": "panel", "type": "Sliced"}], "children": [
    text("Desc", "Thank you!", 0, 300, 760, 140, 56, "#3a2a6a", id_="coinsDesc"),
    {"name": "Coin", "rect": ui_rect(-120, 110, 150, 150), "components": [
        {"$type": "Image", "sprite": "coin", "raycastTarget": False}]},
    text("Amount", "0", 90, 110, 320, 150, 96, "#e09a00", id_="coinsAmount"),
    panel_button("claim2xBtn", "Claim2XButton", "button_orange", 0, -110, 560, 150, "coinsPopUp",
                 "Claim2XBtnClick", "CLAIM 2X", icon="icon_video", size=60),
    panel_button("claimBtn", "ClaimButton", "button_green", 0, -290, 400, 130, "coinsPopUp", "ClaimBtnClick",
                 "CLAIM", size=60)]}])

# Near the top: below the coin counter, clear of the pages' buttons at the bottom.
toast = {"id": "toast", "name": "Toast", "rect": ui_rect(0, -330, 940, 130, (0.5, 1)),
         "components": [{"$type": "Image", "sprite": "panel", "type": "Sliced", "color": "#20203aff",
                         "raycastTarget": False},
                        {"$type": "Toast", "showSeconds": 2.0}], "children": [
  {"id": "toastMsg", "name": "Message", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [-50, -20]},
   "components": [{"$type": "Text", "text": "", "fontSize": 42, "color": "#ffffff", "alignment": "MiddleCenter",
                   "wrap": True, "raycastTarget": False}]}]}

loading_screen = full("LoadingScreen", "loadingUi", True, None, [
  full("Backdrop", comps=[{"$type": "Image", "sprite": "square", "color": "#16325c"}]),
  text("GameTitle", "PINFALL", 0, 200, 900, 200, 130, "#ffd166"),
  {"name": "Bar", "rect": ui_rect(0, -60, 640, 60), "components": [
      {"$type": "Image", "sprite": "progress_bg", "type": "Sliced", "raycastTarget": False}], "children": [
    {"id": "bootFill", "name": "Fill", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [-14, -14]},
     "components": [{"$type": "Image", "sprite": "progress_fill", "type": "Filled", "fillMethod": "Horizontal",
                     "fillOrigin": 0, "fillAmount": 0, "raycastTarget": False}]}]},
  text("LoadingLabel", "Loading 0%", 0, -150, 700, 80, 44, "#cfe3ff", id_="bootLabel", bold=False)])

# The pop-ups of the rewards and the ways out of the game. The welcome gift follows the
# welcome page's accept, above the loading screen of the menu load that accept starts.
app_popups = popups_ui.app_popups(full, text, button, ui_rect)
welcome_gift = next(p for p in app_popups if p.get("id") == "welcomeGiftPage")
app_popups.remove(welcome_gift)
for b in welcome_page["children"][1]["children"]:
    if b.get("id") == "acceptBtn":
        b["components"][-1]["onClick"].append({"target": "welcomeGiftPage", "method": "Open"})

boot = {"objects": [
  {"id": "camera", "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
   "components": [{"$type": "Camera", "orthographicSize": 9.6, "backgroundColor": "#16325c"}]},
  {"id": "app", "name": "AdManager", "components": [
      {"$type": "PersistAcrossScenes"},
      {"$type": "AdController"},
      {"$type": "CallbacksController"},
      {"$type": "AdManager", "Loading": "loadingUi", "Game_Category": 4, "WelcomeGiftReward": 500,
       "ParticlesCamera": "particlesCamera", "ToastObj": "toast", "ToastMsg": "toastMsg",
       "Upgrades_N_Camera": "upgradesCamera", "LoadingTxt": "bootLabel", "LoadingBar": "bootFill",
       # Until the configuration says otherwise: interstitials a second after a level ends,
       # none over the menu as the game opens; the banner on the menu.
       "AdInPages": [0, 0, 0, 0, 1, 1, 0], "LcAdDelay": 1.0, "LfAdDelay": 1.0}],
   "children": [
     {"id": "particlesCamera", "name": "ParticlesCamera", "active": False, "position": [0, 0, -10],
      "components": [{"$type": "Camera", "orthographicSize": 9.6, "clearFlags": 1, "depth": 2, "cullingMask": 0}]},
     {"id": "upgradesCamera", "name": "Upgrades_N_Camera", "active": False, "position": [0, 0, -10],
      "components": [{"$type": "Camera", "orthographicSize": 9.6, "clearFlags": 1, "depth": 3, "cullingMask": 0}]}]},
  # Above every scene's own pages; the toast above everything.
  {"id": "appUi", "name": "AppUI", "rect": {"size": [1080, 1920]},
   "components": [{"$type": "Canvas", "sortingOrder": 40}, {"$type": "PersistAcrossScenes"}],
   "children": [reward_popup, welcome_page] + app_popups + [loading_screen, welcome_gift, toast]}]}
boot["objects"] += services_ui.boot_objects(full, text, button, ui_rect)
boot["objects"] += [promo_ui.reader(), promo_ui.menu_ad_page()]
dump('scenes/Bootstrap.json', boot)

setlevel = {"objects": [
  {"id": "camera", "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
   "components": [{"$type": "Camera", "orthographicSize": 9.6, "backgroundColor": "#1d3557"}]},
  {"id": "setUi", "name": "SetLevelUI", "rect": {"size": [1080, 1920]},
   "components": [{"$type": "Canvas", "sortingOrder": 10},
                  {"$type": "SetLevel", "levelCount": level_count, "inField": "levelField", "startButton": "startBtn",
                   "message": "message"}],
   "children": [
     full("Backdrop", comps=[{"$type": "Image", "sprite": "square", "color": "#1d3557"}]),
     text("Title", "Go to level", 0, 420, 900, 140, 90, "#ffd166"),
     text("Range", "Levels 1 to %d" % level_count, 0, 300, 900, 80, 46, "#cfe3ff", bold=False),
     {"id": "levelField", "name": "LevelField", "rect": ui_rect(0, 120, 520, 150), "components": [
         {"$type": "Image", "sprite": "panel", "type": "Sliced"},
         {"$type": "InputField", "contentType": "IntegerNumber", "characterLimit": 3, "textComponent": "fieldText",
          "placeholder": "fieldHint"}], "children": [
       text("Text", "", 0, 0, 440, 110, 72, "#3a2a6a", id_="fieldText"),
       text("Placeholder", "tap, type", 0, 0, 440, 110, 52, "#9a90b8", id_="fieldHint", bold=False)]},
     {"id": "startBtn", "name": "StartButton", "rect": ui_rect(0, -100, 480, 170), "components": [
         {"$type": "Image", "sprite": "button_green", "type": "Sliced"}, {"$type": "Button"}], "children": [
       text("Label", "START", 0, 6, 400, 130, 76)]},
     text("Message", "", 0, -270, 940, 160, 42, "#ffb3b3", id_="message", bold=False),
     button("backBtn", "BackButton", "button_blue", 110, -110, 140, 140,
            [{"target": "setUi", "method": "BackToMenu"}], icon="icon_home", anchor=(0, 1))]}]}
dump('scenes/SetLevel.json', setlevel)
