# The cross-promotion's scene objects: the configuration reader and the full-screen
# menu-ad page of the start-up scene, and the more-games tile of the menu's map page.
# gen_scenes.py puts them into the scenes.

def _rect(x, y, w, h, anchor=(0.5, 0.5)):
    return {"anchor": list(anchor), "size": [w, h], "anchoredPosition": [x, y]}

def _full():
    return {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}

# Both last the whole run: the downloads go on after the menu has loaded.
def reader():
    return {"id": "xmlReader", "name": "XMLReader",
            "components": [{"$type": "PersistAcrossScenes"}, {"$type": "XMLReader"}]}

def menu_ad_page():
    """A canvas above every page: a dimmed backdrop, the picture (a tap opens its link) and
    a close button in its upper corner."""
    return {"id": "menuAdPage", "name": "MenuAdPage", "rect": {"size": [1080, 1920]},
            "components": [{"$type": "Canvas", "sortingOrder": 30},
                           {"$type": "PersistAcrossScenes"},
                           {"$type": "MenuAdPage", "MenuAdImg": "menuAdImg", "CloseBtn": "menuAdClose"}],
            "children": [
              {"name": "Backdrop", "rect": _full(), "components": [{"$type": "Image", "color": "#05122bd9"}]},
              {"id": "menuAdImg", "name": "Picture", "rect": _rect(0, -20, 900, 1600), "components": [
                  {"$type": "Image", "preserveAspect": True},
                  {"$type": "Button"},
                  {"$type": "ButtonActions", "onClick": [{"target": "menuAdPage", "method": "MenuAdClick"}]}]},
              {"id": "menuAdClose", "name": "CloseButton", "rect": _rect(400, 790, 130, 130), "components": [
                  {"$type": "Image", "sprite": "button_red", "type": "Sliced"},
                  {"$type": "Button"}, {"$type": "ButtonSound"},
                  {"$type": "ButtonActions", "onClick": [{"target": "menuAdPage", "method": "Close"}]}],
               "children": [{"name": "Icon", "rect": _rect(0, 4, 80, 80), "components": [
                   {"$type": "Image", "sprite": "icon_close", "raycastTarget": False}]}]}]}

def more_games_tile():
    """The tile on the map page: right of the social button, above the play button."""
    return {"name": "MoreGames", "rect": _rect(-165, 575, 240, 290, (1, 0)), "children": [
        {"id": "moreGamesTile", "name": "Tile", "rect": _rect(0, 25, 220, 220), "components": [
            {"$type": "Image", "preserveAspect": True},
            {"$type": "Button"}, {"$type": "ButtonSound"},
            {"$type": "OtherGameController", "OtherGameImage": "moreGamesTile"},
            {"$type": "ButtonActions", "onClick": [{"target": "moreGamesTile", "method": "MGBtnClick"}]}],
         "children": [{"name": "Label", "rect": _rect(0, -135, 300, 50), "components": [
             {"$type": "Text", "text": "MORE GAMES", "fontSize": 34, "bold": True, "color": "#cfe3ff",
              "alignment": "MiddleCenter", "raycastTarget": False}]}]}]}
