# The game services' objects: the controller, analytics and the desktop's sign-in,
# leaderboard and achievement screens for the start-up scene (they persist), and the
# menu's two buttons and reminder.
import services_data as data

def _panel(ui_rect, name, w, h, kids):
    return {"name": name, "rect": ui_rect(0, 0, w, h), "components": [
        {"$type": "Image", "sprite": "panel", "type": "Sliced"}], "children": kids}

def _screen(full, ui_rect, id_, kids):
    return full(id_[0].upper() + id_[1:], id_, False, None, [
        full("Backdrop", comps=[{"$type": "Image", "color": "#0b1d3ad9"}])] + kids)

def boot_objects(full, text, button, ui_rect):
    sign_in = _screen(full, ui_rect, "signInPage", [
        _panel(ui_rect, "Panel", 820, 760, [
            {"name": "Ribbon", "rect": ui_rect(0, 330, 700, 170), "components": [
                {"$type": "Image", "sprite": "ribbon", "type": "Sliced", "raycastTarget": False}],
             "children": [text("Title", "SIGN IN", 0, 18, 560, 110, 70)]},
            {"name": "Trophy", "rect": ui_rect(0, 130, 200, 200), "components": [
                {"$type": "Image", "sprite": "icon_trophy", "color": "#ffb020", "raycastTarget": False}]},
            text("Body", "Sign in to keep your best score on the leaderboard and collect achievements.",
                 0, -70, 700, 200, 42, "#3a2a6a", bold=False),
            button("signInAccept", "AcceptButton", "button_green", -180, -260, 330, 140,
                   [{"target": "servicesUi", "method": "AcceptSignIn"}], label="SIGN IN", label_size=48),
            button("signInRefuse", "RefuseButton", "button_grey", 180, -260, 330, 140,
                   [{"target": "servicesUi", "method": "RefuseSignIn"}], label="NOT NOW", label_size=44)])])
    score_rows = []
    for i in range(10):
        score_rows.append(text("Row%d" % (i + 1), "", 0, 250 - i * 68, 640, 64, 44, "#3a2a6a",
                               id_="lbRow%d" % (i + 1), bold=(i == 0)))
    board = _screen(full, ui_rect, "leaderboardPage", [
        _panel(ui_rect, "Panel", 860, 1240, [
            {"name": "Ribbon", "rect": ui_rect(0, 560, 720, 170), "components": [
                {"$type": "Image", "sprite": "ribbon", "type": "Sliced", "raycastTarget": False}],
             "children": [text("Title", "LEADERBOARD", 0, 18, 600, 110, 66)]},
            text("Best", "", 0, 400, 760, 90, 50, "#ff8c1a", id_="lbBest")] + score_rows + [
            button("lbClose", "CloseButton", "button_red", 370, 560, 130, 130,
                   [{"target": "servicesUi", "method": "CloseScreens"}], icon="icon_close")])])
    ach_rows, ach_icons = [], []
    for i in range(10):
        y = 400 - i * 92
        ach_icons.append({"id": "achIcon%d" % (i + 1), "name": "Icon%d" % (i + 1), "rect": ui_rect(-320, y, 76, 76),
                          "components": [{"$type": "Image", "sprite": "lock", "raycastTarget": False}]})
        ach_rows.append({"id": "achRow%d" % (i + 1), "name": "Row%d" % (i + 1), "rect": ui_rect(50, y, 640, 80),
                         "components": [{"$type": "Text", "text": "", "fontSize": 40, "bold": True,
                                         "color": "#3a2a6a", "alignment": "MiddleLeft", "raycastTarget": False}]})
    achievements = _screen(full, ui_rect, "achievementsPage", [
        _panel(ui_rect, "Panel", 860, 1240, [
            {"name": "Ribbon", "rect": ui_rect(0, 560, 720, 170), "components": [
                {"$type": "Image", "sprite": "ribbon", "type": "Sliced", "raycastTarget": False}],
             "children": [text("Title", "ACHIEVEMENTS", 0, 18, 600, 110, 62)]}] + ach_icons + ach_rows + [
            button("achClose", "CloseButton", "button_red", 370, 560, 130, 130,
                   [{"target": "servicesUi", "method": "CloseScreens"}], icon="icon_close")])])
    return [
        {"id": "playServices", "name": "PlayServicesController", "components": [
            {"$type": "PersistAcrossScenes"},
            {"$type": "PlayServicesController", "leaderboardId": data.LEADERBOARD_ID,
             "achievementIds": [a[0] for a in data.ACHIEVEMENTS],
             "achievementNames": [a[1] for a in data.ACHIEVEMENTS],
             "UnlockAchievementsInLvls": [a[2] for a in data.ACHIEVEMENTS]},
            {"$type": "GameAnalyticsController"}]},
        {"id": "servicesUi", "name": "ServicesScreens", "rect": {"size": [1080, 1920]}, "components": [
            {"$type": "PersistAcrossScenes"},
            # Under the app-wide pop-ups and the menu ad: the player answers those first, then
            # the sign-in; above every scene's own pages.
            {"$type": "Canvas", "sortingOrder": 25},
            {"$type": "ServicesScreens", "signInPage": "signInPage", "leaderboardPage": "leaderboardPage",
             "achievementsPage": "achievementsPage", "bestScoreLabel": "lbBest",
             "scoreRows": ["lbRow%d" % (i + 1) for i in range(10)],
             "achievementRows": ["achRow%d" % (i + 1) for i in range(10)],
             "achievementIcons": ["achIcon%d" % (i + 1) for i in range(10)],
             "unlockedSprite": "tick", "lockedSprite": "lock"}],
         "children": [sign_in, board, achievements]}]

def menu_buttons(button):
    # The right end of the menu's row of round buttons under PLAY.
    return [
        button("leaderboardBtn", "LeaderboardButton", "button_blue", 180, 120, 150, 150, [],
               icon="icon_trophy", anchor=(0.5, 0), extra=[{"$type": "ShowLBHandler"}]),
        button("achievementsBtn", "AchievementsButton", "button_blue", 360, 120, 150, 150, [],
               icon="icon_medal", anchor=(0.5, 0), extra=[{"$type": "ShowAchHandler"}])]

def menu_objects():
    return [{"id": "menuReport", "name": "MenuReport", "components": [{"$type": "MenuReport"}]},
            {"id": "reminder", "name": "Notifynow", "components": [
        {"$type": "Notifynow", "Allnotificaiontexts": data.REMINDERS,
         "AllTimervalueinhrs": [5, 24, 48, 72, 120, 168, 360, 528, 720]}]}]
