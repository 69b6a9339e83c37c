# The game services' settings: the leaderboard, the ten achievements (id, name, the level
# that unlocks it) and the reminder texts. Ids are the service console's 18-character ids.
LEADERBOARD_ID = "PFLB7Q2M9X4K1C8D0S"
ACHIEVEMENTS = [
    ("PFAC1R7T2Y8U3I9O0A", "First Splash", 1),
    ("PFAC2S8D3F9G4H0J1B", "Cool Head", 3),
    ("PFAC3K9L4Z0X5C1V2C", "Pin Juggler", 6),
    ("PFAC4B0N5M1Q6W2E3D", "Against the Clock", 10),
    ("PFAC5R1T6Y2U7I3O4E", "Stone Cold", 12),
    ("PFAC6P2A7S3D8F4G5F", "Pipe Fitter", 13),
    ("PFAC7H3J8K4L9Z5X6G", "Rail Rider", 14),
    ("PFAC8C4V9B5N0M6Q7H", "Boss Breaker", 21),
    ("PFAC9W5E0R6T1Y7U8J", "Bomb Squad", 22),
    ("PFAC0I6O1P7A2S8D9K", "Grand Finale", 30),
]
REMINDERS = [
    "The fish are thirsty! Come and pull a pin.",
    "A new puzzle is waiting for you.",
    "Your fish miss you. Pour them some water!",
    "Lava is rising... only you can stop it.",
    "Three keys open a chest. Come back and collect them!",
    "It has been a while: the pins are getting rusty.",
    "Fresh water, fresh puzzles. Play a level today!",
    "Your coins are waiting in the chest.",
    "The boss is back. Ready for a rematch?",
]
