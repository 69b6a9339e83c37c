# The bowl decorations the watch-to-unlock offer gives away: (saved id, name, sprite, tint).
# Unlocked ones sit in the menu's fish bowl.
DECORATIONS = [
    (3, "Starfish", "star", "#ff9a5a"),
    (5, "Treasure Chest", "chest_closed", "#ffffff"),
    (8, "Lucky Coin", "coin", "#ffffff"),
    (11, "Sunken Key", "key", "#ffe08a"),
]
# Coins for following the maker's pages: Facebook, video channel, Twitter, Instagram.
SOCIAL_COINS = [100, 100, 100, 100]
SOCIAL_LABELS = ["Like us", "Subscribe", "Follow us", "Follow us"]
