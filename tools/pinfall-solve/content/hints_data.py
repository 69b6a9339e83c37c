# The six tutorial hints (levels 1, 2, 3, 5, 11, 21): where the hand's fingertip points
# (world units), where the text sits, and the text.
HINTS = [
  ((-2.45, 0.45), (0.0, 5.7), "Tap the pin to let the water out!"),
  ((-1.35, 2.45), (0.3, -1.0), "Careful! Lava must not reach the fish."),
  ((-2.45, 3.05), (0.0, -2.6), "Water cools lava. Pour the water on it first!"),
  ((0.45, 0.85), (0.9, -1.9), "Drag this pin along its rail."),
  ((-3.35, 5.95), (0.0, -1.6), "Think first: the order of the pins matters."),
  ((-1.35, 2.45), (1.9, 4.6), "Look closely before you pull!"),
]
