# The app-wide pop-ups of the start-up scene (daily gift, welcome gift, gift box,
# watch-to-unlock offer, rate, share, exit) and the menu's buttons that open them.
import popups_data as data

def _rect(x, y, w, h, anchor=(0.5, 0.5)):
    return {"anchor": list(anchor), "size": [w, h], "anchoredPosition": [x, y]}

def _img(name, sprite, x, y, w, h, color=None, id_=None, extra=None, active=True):
    c = {"$type": "Image", "sprite": sprite, "raycastTarget": False}
    if color: c["color"] = color
    o = {"name": name, "rect": _rect(x, y, w, h), "components": [c] + (extra or [])}
    if id_: o["id"] = id_
    if not active: o["active"] = False
    return o

def _popup(full, text, id_, comp, panel_id, title, w, h, kids, active=True):
    # The pop-ups switch themselves off when they wake; the backdrop dims what is behind.
    return full(id_[0].upper() + id_[1:], id_, active, [comp], [
        full("Backdrop", comps=[{"$type": "Image", "color": "#0b1d3ad9"}]),
        {"id": panel_id, "name": "Panel", "rect": _rect(0, 0, w, h), "components": [
            {"$type": "Image", "sprite": "panel", "type": "Sliced"}], "children": [
            {"name": "Ribbon", "rect": _rect(0, h / 2 - 20, w - 120, 170), "components": [
                {"$type": "Image", "sprite": "ribbon", "type": "Sliced", "raycastTarget": False}],
             "children": [text("Title", title, 0, 18, w - 260, 110, 62 if len(title) <= 11 else 48)]}] + kids}])

def _coin_burst(id_, count=8, radius=230):
    import math
    coins = []
    for i in range(count):
        a = 2 * math.pi * i / count
        coins.append({"name": "Coin%d" % (i + 1), "rect": _rect(radius * math.cos(a), radius * math.sin(a), 90, 90),
                      "components": [{"$type": "Image", "sprite": "coin", "raycastTarget": False},
                                     {"$type": "ScaleTweenAnim", "AnimTime": 0.5, "AnimDelay": 0.04 * i,
                                      "tweenType": "spring"}]})
    return {"id": id_, "name": "CoinBurst", "active": False, "rect": _rect(0, 60, 10, 10), "children": coins}

def app_popups(full, text, button, ui_rect):
    def act(target, method, **arg):
        d = {"target": target, "method": method}
        d.update(arg)
        return [d]

    daily = _popup(full, text, "dailyGiftPage", {"$type": "DailyGiftPage", "PopUp": "dailyPanel",
        "ClaimDouble": "dailyClaim2x", "Claim": "dailyClaim", "CloseBtn": "dailyClose", "CoinEffect": "dailyBurst"},
        "dailyPanel", "DAILY GIFT", 860, 1000, [
            _img("Gift", "icon_gift", 0, 200, 220, 220, "#ff8c1a"),
            _img("Coin", "coin", -110, 20, 110, 110),
            text("Amount", "1000", 70, 20, 300, 120, 88, "#e09a00"),
            button("dailyClaim2x", "Claim2XButton", "button_orange", 0, -170, 560, 150,
                   act("dailyGiftPage", "ClaimVideoBtnClick"), label="CLAIM 2X", icon="icon_video", label_size=60),
            button("dailyClaim", "ClaimButton", "button_green", 0, -340, 400, 130,
                   act("dailyGiftPage", "ClaimBtnClick"), label="CLAIM", label_size=60),
            button("dailyClose", "CloseButton", "button_red", 370, 440, 120, 120,
                   act("dailyGiftPage", "Close"), icon="icon_close"),
            _coin_burst("dailyBurst")])

    welcome_gift = _popup(full, text, "welcomeGiftPage", {"$type": "WelcomeGiftPage", "PopUp": "welcomeGiftPanel",
        "ClaimBtn": "welcomeGiftClaim"}, "welcomeGiftPanel", "WELCOME GIFT", 860, 860, [
            _img("Gift", "icon_gift", 0, 150, 220, 220, "#ff8c1a"),
            text("Body", "Coins to start your fish collection!", 0, -30, 700, 90, 42, "#4b3f8f", bold=False),
            _img("Coin", "coin", -110, -140, 110, 110),
            text("Amount", "500", 60, -140, 280, 120, 84, "#e09a00"),
            button("welcomeGiftClaim", "ClaimButton", "button_green", 0, -300, 420, 140,
                   act("welcomeGiftPage", "claimBtnClick"), label="CLAIM", label_size=64)])

    gift_box = _popup(full, text, "giftBoxPopUp", {"$type": "GiftBoxPopUp", "PopUp": "giftBoxPanel",
        "ContinueBtn": "giftBoxOpen", "NoThanksBtn": "giftBoxNo"}, "giftBoxPanel", "A GIFT FOR YOU", 860, 900, [
            _img("Box", "icon_gift", 0, 170, 260, 260, "#ec3c3c",
                 extra=[{"$type": "LoopScaleTweenAnim", "_xx": 1.08, "_yy": 1.08, "_time": 0.5}]),
            text("Body", "Watch a short video to open the box.", 0, -30, 720, 90, 42, "#4b3f8f", bold=False),
            button("giftBoxOpen", "OpenButton", "button_orange", 0, -180, 560, 150,
                   act("giftBoxPopUp", "ContinueBtnClick"), label="OPEN", icon="icon_video", label_size=64),
            button("giftBoxNo", "NoThanksButton", "button_grey", 0, -340, 380, 110,
                   act("giftBoxPopUp", "NoThanksBtnClick"), label="No thanks", label_size=44)])

    previews = []
    for i, (ident, name, sprite, tint) in enumerate(data.DECORATIONS):
        previews.append({"id": "upgradePreview%d" % i, "name": "Preview" + name.replace(" ", ""), "active": False,
                         "rect": _rect(0, 150, 260, 260), "components": [
                             {"$type": "Image", "sprite": sprite, "color": tint, "raycastTarget": False},
                             {"$type": "LoopScaleTweenAnim", "_xx": 1.06, "_yy": 1.06, "_time": 0.7}],
                         "children": [text("Name", name, 0, -190, 600, 80, 48, "#3a2a6a")]})
    watch = _popup(full, text, "watchToUnlockPopUp", {"$type": "WatchToUnlockPopUp", "PopUp": "watchPanel",
        "NoThanksBtn": "watchNo", "WatchTounlockPop": "watchOffer", "CongratulationsPop": "watchDone",
        "AllUpgrades": ["upgradePreview%d" % i for i in range(len(data.DECORATIONS))],
        "UnlockUpgradeIndexs": [d[0] for d in data.DECORATIONS]}, "watchPanel", "NEW DECORATION", 860, 1000,
        previews + [
            {"id": "watchOffer", "name": "Offer", "rect": _rect(0, -220, 800, 400), "children": [
                text("Body", "A new decoration for your fish's bowl!", 0, 130, 720, 80, 40, "#4b3f8f", bold=False),
                button("watchBtn", "WatchButton", "button_orange", 0, 10, 560, 150,
                       act("watchToUnlockPopUp", "WatchToUnlockBtnClick"), label="UNLOCK", icon="icon_video",
                       label_size=60),
                button("watchNo", "NoThanksButton", "button_grey", 0, -140, 380, 110,
                       act("watchToUnlockPopUp", "Close"), label="No thanks", label_size=44)]},
            {"id": "watchDone", "name": "Congratulations", "rect": _rect(0, -220, 800, 400), "children": [
                text("Body", "Unlocked! Look for it in the bowl on the menu.", 0, 130, 740, 80, 40, "#2a8a2a"),
                button("watchContinue", "ContinueButton", "button_green", 0, -20, 480, 150,
                       act("watchToUnlockPopUp", "ContinueBtnClick"), label="CONTINUE", label_size=60)]}])

    stars = []
    for i in range(5):
        x = (i - 2) * 140
        stars.append({"name": "Star%d" % (i + 1), "rect": _rect(x, 120, 120, 120), "components": [
            {"$type": "Image", "sprite": "star_empty"}, {"$type": "Button"}, {"$type": "ButtonSound"},
            {"$type": "ButtonActions", "onClick": act("ratePage", "StarClick", intArg=i + 1)}],
            "children": [{"id": "rateStar%d" % (i + 1), "name": "Fill", "active": False,
                          "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
                          "components": [{"$type": "Image", "sprite": "star", "raycastTarget": False}]}]})
    rate = _popup(full, text, "ratePage", {"$type": "RatePage", "PopUp": "ratePanel",
        "FillStars": ["rateStar%d" % (i + 1) for i in range(5)], "RateBtn": "rateBtn", "ThankYouBtn": "rateThanks",
        "Desc": "rateDesc"}, "ratePanel", "ENJOYING PINFALL?", 880, 860, stars + [
            text("Desc", "Tap the stars to rate the game.", 0, 290, 740, 80, 40, "#4b3f8f", id_="rateDesc", bold=False),
            button("rateBtn", "RateButton", "button_green", 0, -120, 480, 150, act("ratePage", "RateClick"),
                   label="RATE", label_size=64),
            button("rateThanks", "ThankYouButton", "button_blue", 0, -120, 480, 150, act("ratePage", "ThankYouClick"),
                   label="THANK YOU", label_size=56),
            button("rateClose", "CloseButton", "button_red", 380, 380, 120, 120, act("ratePage", "Close"),
                   icon="icon_close")])

    share = _popup(full, text, "sharePage", {"$type": "SharePage", "PopUp": "sharePanel", "CloseBtn": "shareClose",
        "Desc": "shareDesc"}, "sharePanel", "SHARE", 860, 800, [
            _img("Icon", "icon_share", 0, 150, 200, 200, "#2a86ec"),
            text("Desc", "Tell your friends about Pinfall!", 0, -20, 720, 90, 42, "#4b3f8f", id_="shareDesc",
                 bold=False),
            button("shareBtn", "ShareButton", "button_blue", 0, -180, 480, 150, act("sharePage", "ShareClick"),
                   label="SHARE", icon="icon_share", label_size=60),
            button("shareClose", "CloseButton", "button_red", 370, 350, 120, 120, act("sharePage", "Close"),
                   icon="icon_close")])

    exit_root = full("ExitRoot", "exitRoot", True, None, [
        full("Backdrop", comps=[{"$type": "Image", "color": "#0b1d3ad9"}]),
        {"id": "exitPanel", "name": "Panel", "rect": _rect(0, 0, 820, 620), "components": [
            {"$type": "Image", "sprite": "panel", "type": "Sliced"}], "children": [
            text("Title", "Leave the game?", 0, 170, 700, 120, 64, "#3a2a6a"),
            button("exitYes", "YesButton", "button_red", -180, -120, 300, 140, act("exitPopUp", "YesClick"),
                   label="YES", label_size=60),
            button("exitNo", "NoButton", "button_green", 180, -120, 300, 140, act("exitPopUp", "NoClick"),
                   label="NO", label_size=60)]}])
    exit_popup = full("ExitPopUp", "exitPopUp", True, [{"$type": "ExitPopUp", "ExitInNoNet": "exitRoot",
        "PopUp": "exitPanel", "YesBtn": "exitYes", "NoBtn": "exitNo"}], [exit_root])
    return [daily, welcome_gift, gift_box, watch, rate, share, exit_popup]

def menu_buttons(button, text):
    # A row of round buttons under PLAY: gift, rate, share, leaderboard, achievements.
    def round_btn(id_, name, sprite, x, icon, comps):
        return button(id_, name, sprite, x, 120, 150, 150, [], icon=icon, anchor=(0.5, 0), extra=comps)
    row = [
        round_btn("giftBtn", "DailyGiftButton", "button_orange", -360, "icon_gift",
                  [{"$type": "AppPopUpButton", "opens": "DailyGift"}]),
        round_btn("rateMenuBtn", "RateButton", "button_green", -180, "star", [{"$type": "RateBtnHandler"}]),
        round_btn("shareMenuBtn", "ShareButton", "button_blue", 0, "icon_share",
                  [{"$type": "AppPopUpButton", "opens": "Share"}]),
    ]
    social = []
    for i, (key, label) in enumerate(zip(["facebook", "youtube", "twitter", "instagram"], data.SOCIAL_LABELS)):
        social.append({"id": "social_" + key, "name": label.replace(" ", "") + key.title(), "active": False,
                       "rect": _rect(0, 0, 380, 120), "components": [
                           {"$type": "Image", "sprite": "button_blue", "type": "Sliced"}, {"$type": "Button"},
                           {"$type": "ButtonSound"},
                           {"$type": "ButtonActions", "onClick": [
                               {"target": "socialArea", "method": ["FacebookBtnClick", "YoutubeBtnClick",
                                                                    "TwitterBtnClick", "InstagramBtnClick"][i]}]}],
                       "children": [
                           text("Label", label, -55, 6, 230, 90, 36),
                           _img("Coin", "coin", 98, 4, 52, 52),
                           text("Coins", str(data.SOCIAL_COINS[i]), 150, 4, 70, 60, 30, "#ffd166",
                                id_="socialCoins_" + key)]})
    area = {"id": "socialArea", "name": "SocialButtons", "rect": _rect(230, 560, 380, 120, (0, 0)), "components": [
        {"$type": "SocialBtnsController", "FacebookBtn": "social_facebook", "YoutubeBtn": "social_youtube",
         "TwitterBtn": "social_twitter", "InstagramBtn": "social_instagram",
         "FBCoinsTxt": "socialCoins_facebook", "YoutubeCoinsTxt": "socialCoins_youtube",
         "TwitterCoinsTxt": "socialCoins_twitter", "InstagramCoinsTxt": "socialCoins_instagram",
         "FBRewardCoins": data.SOCIAL_COINS[0], "YoutubeRewardCoins": data.SOCIAL_COINS[1],
         "TwitterRewardCoins": data.SOCIAL_COINS[2], "InstagramRewardCoins": data.SOCIAL_COINS[3]}],
        "children": social}
    return row + [area]

def bowl_decorations():
    # Unlocked decorations sit on the sand of the menu's bowl.
    xs = [-80, -28, 28, 80]
    items = []
    for i, (ident, name, sprite, tint) in enumerate(data.DECORATIONS):
        items.append(_img("Decoration" + name.replace(" ", ""), sprite, xs[i], -96, 54, 54, tint,
                          id_="bowlDeco%d" % i, active=False))
    return {"name": "BowlDecorations", "rect": _rect(0, 0, 300, 300), "components": [
        {"$type": "BowlDecorations", "ids": [d[0] for d in data.DECORATIONS],
         "items": ["bowlDeco%d" % i for i in range(len(data.DECORATIONS))]}], "children": items}
