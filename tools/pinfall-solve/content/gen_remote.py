# Writes the remote configuration the game fetches at start, as a server would hold it:
# content/remote/ (serve it with scripts/serve-remote and start the game with
# --remote-url) and the built-in copy content/allcomman.xml. The documents are plain XML
# meant to be edited by hand; the pictures are drawn here.
import os, struct, zlib
from jfmt import CONTENT

REMOTE = os.path.join(CONTENT, 'remote')
PACKAGE = 'com.example.pinfall'

# Every element the game reads. Picture addresses may be relative to the document.
COMMON = '''<?xml version="1.0" encoding="utf-8"?>
<!-- The common configuration document ("allcomman.xml" on the storage host). Lists are
     whole numbers joined by "_"; page lists give one flag (1 on, 0 off) per page:
     menu, level selection, fish collection, in level, level complete, level fail, pause. -->
<GameData>
  <PopUpLvls RateInLvls="3_8_15" ShareInLvls="5_12" GiftInLvls="4_9_14" GiftCoins="500"/>
  <Coins RateCoins="150" ShareCoins="120"/>
  <WatchToUnlockPop LCCount="6_11" LFCount="7"/>
  <AdType RotationType="1_2_3" RotationRewardType="2_3" RotationBannerType="2"/>
  <Debug Status="1"/>
  <Desc RateDesc="Enjoying Pinfall? Rate it and get 150 coins!" ShareDesc="Share Pinfall with a friend for 120 coins."/>
  <Addelay lcaddelay="1.5" lfaddelay="1" Ingameaddely="0" lsdelay="0.5" updelay="0.5" menuaddelay="2" Addelay="60"/>
  <shareLink urlFB="https://play.google.com/store/apps/details?id=com.example.pinfall"/>
  <AdIn pages="1_0_1_0_1_1_0" BannerAdPages="1_1_0_0_1_1_0" AdsOn="1"/>
  <MenuAdIn pages="1_0_0_0_1_0"/>
  <!-- Pictures numbered 1 to 10, gaps allowed; the n-th link goes with the n-th picture
       found. Picture 4 repeats picture 1: it is downloaded once. -->
  <moregames IsMgOn="1"
             mgImgLink1="PromotionImages/tile_blocks.png"
             mgImgLink2="PromotionImages/tile_sorting.png"
             mgImgLink4="PromotionImages/tile_tiles.png"
             mgImgLink5="PromotionImages/tile_blocks.png"
             mgLinkto1="https://play.google.com/store/apps/details?id=com.example.blocks"
             mgLinkto2="https://play.google.com/store/apps/details?id=com.example.sorting"
             mgLinkto3="https://play.google.com/store/apps/details?id=com.example.tiles"
             mgLinkto4="https://play.google.com/store/apps/details?id=com.example.blocks"/>
</GameData>
'''

# The per-app override: "<package identifier>.xml" on the second storage host.
PER_APP = '''<?xml version="1.0" encoding="utf-8"?>
<!-- Replaces the common document's interstitial and rewarded-video rotations for this
     app alone; the banner rotation always follows the common document. -->
<GameData>
  <AdType RotationType="2_1" RotationRewardType="2"/>
  <UnityAds ID="1234567"/>
</GameData>
'''

# The promotion feed of the "Casual" category. An app uses the element named after its
# package identifier, else "common".
FEED = '''<?xml version="1.0" encoding="utf-8"?>
<games>
  <com.example.tiles mimg="../PromotionImages/menu_ad_blocks.png" linkto="https://play.google.com/store/apps/details?id=com.example.blocks"/>
  <com.example.blocks mimg="../PromotionImages/menu_ad_tiles.png" linkto="https://play.google.com/store/apps/details?id=com.example.tiles"/>
  <common mimg="../PromotionImages/menu_ad_sorting.png" linkto="https://play.google.com/store/apps/details?id=com.example.sorting"/>
</games>
'''

# The copy built into the game: the values in force for a game without a server.
BUILT_IN = '''<?xml version="1.0" encoding="utf-8"?>
<GameData>
  <PopUpLvls RateInLvls="5_15_30" ShareInLvls="10"/>
  <Coins RateCoins="100" ShareCoins="100"/>
  <AdType RotationType="1_2_3" RotationRewardType="1_2_3" RotationBannerType="1_2_3"/>
  <Desc RateDesc="" ShareDesc=""/>
  <Addelay lcaddelay="0" lfaddelay="0" Ingameaddely="0" Addelay="90"/>
  <shareLink urlFB="https://play.google.com/store/apps/details?id=com.example.pinfall"/>
  <AdIn pages="1_0_0_0_0_0_0" BannerAdPages="1_0_0_0_0_0_0" AdsOn="1"/>
  <MenuAdIn pages="1_0_0_0_0_0"/>
</GameData>
'''

def png(w, h, pixel):
    """A PNG from pixel(x, y) -> (r, g, b, a), rows from the top."""
    raw = bytearray()
    for y in range(h):
        raw.append(0)
        for x in range(w):
            raw.extend(pixel(x, y))
    def chunk(tag, data):
        return struct.pack('>I', len(data)) + tag + data + struct.pack('>I', zlib.crc32(tag + data) & 0xffffffff)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0)) +
            chunk(b'IDAT', zlib.compress(bytes(raw), 9)) + chunk(b'IEND', b''))

def mix(a, b, k):
    return tuple(int(a[i] + (b[i] - a[i]) * k) for i in range(3))

# A 5x7 pixel font for the titles.
FONT = {
    'A': ['01110', '10001', '10001', '11111', '10001', '10001', '10001'],
    'B': ['11110', '10001', '10001', '11110', '10001', '10001', '11110'],
    'C': ['01111', '10000', '10000', '10000', '10000', '10000', '01111'],
    'E': ['11111', '10000', '10000', '11110', '10000', '10000', '11111'],
    'G': ['01111', '10000', '10000', '10011', '10001', '10001', '01111'],
    'I': ['11111', '00100', '00100', '00100', '00100', '00100', '11111'],
    'K': ['10001', '10010', '10100', '11000', '10100', '10010', '10001'],
    'L': ['10000', '10000', '10000', '10000', '10000', '10000', '11111'],
    'N': ['10001', '11001', '10101', '10011', '10001', '10001', '10001'],
    'O': ['01110', '10001', '10001', '10001', '10001', '10001', '01110'],
    'P': ['11110', '10001', '10001', '11110', '10000', '10000', '10000'],
    'R': ['11110', '10001', '10001', '11110', '10100', '10010', '10001'],
    'S': ['01111', '10000', '10000', '01110', '00001', '00001', '11110'],
    'T': ['11111', '00100', '00100', '00100', '00100', '00100', '00100'],
    'W': ['10001', '10001', '10001', '10101', '10101', '11011', '10001'],
    'Y': ['10001', '10001', '01010', '00100', '00100', '00100', '00100'],
    ' ': ['00000'] * 7,
}

def text_mask(text, cx, top, cell):
    """The set of pixels covered by `text` centred at cx, each font dot `cell` pixels."""
    width = len(text) * 6 * cell - cell
    x0 = cx - width // 2
    dots = set()
    for i, ch in enumerate(text):
        for row, bits in enumerate(FONT[ch]):
            for col, bit in enumerate(bits):
                if bit == '1':
                    dots.add((x0 + (i * 6 + col) * cell, top + row * cell))
    def covered(x, y):
        return ((x - (x - x0) % cell, y - (y - top) % cell) in dots) if x >= x0 and y >= top else False
    return covered

THEMES = {
    'blocks': ((255, 140, 66), (214, 40, 57), 'BLOCKS'),
    'tiles': ((72, 202, 228), (0, 119, 182), 'TILES'),
    'sorting': ((128, 237, 153), (56, 176, 0), 'SORT IT'),
}

def shapes(theme, x, y, w, h):
    """Rounded squares in a loose grid: the look of each promoted game."""
    light, dark, _ = THEMES[theme]
    cell = w // 5
    gx, gy = x % cell, y % cell
    i, j = x // cell, y // cell
    inset = cell // 8
    r = cell // 5
    if inset <= gx < cell - inset and inset <= gy < cell - inset:
        dx = max(inset + r - gx, 0, gx - (cell - inset - r - 1))
        dy = max(inset + r - gy, 0, gy - (cell - inset - r - 1))
        if dx * dx + dy * dy <= r * r and (i * 7 + j * 3) % 4 != 0:
            return mix(light, (255, 255, 255), 0.35) if (i + j) % 2 else dark
    return None

def menu_ad(theme):
    light, dark, title = THEMES[theme]
    w, h = 540, 960
    head = text_mask(title, w // 2, 130, min(14, (w - 60) // (len(title) * 6)))
    play = text_mask('PLAY NOW', w // 2, 809, 6)
    def pixel(x, y):
        if head(x, y):
            return (255, 255, 255, 255)
        if 770 <= y < 890 and 90 <= x < 450:
            return (255, 255, 255, 255) if play(x, y) else (46, 196, 182, 255)
        if 290 <= y < 722:
            s = shapes(theme, x, y - 290, w, 432)
            if s:
                return s + (255,)
        c = mix(light, dark, y / h)
        return c + (255,)
    return png(w, h, pixel)

def tile(theme):
    light, dark, title = THEMES[theme]
    w = h = 256
    label = text_mask(title, w // 2, 200, min(5, (w - 20) // (len(title) * 6)))
    def pixel(x, y):
        if label(x, y):
            return (255, 255, 255, 255)
        if y < 153:
            s = shapes(theme, x, y, w, 153)
            if s:
                return s + (255,)
        return mix(light, dark, y / h) + (255,)
    return png(w, h, pixel)

def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb' if isinstance(data, bytes) else 'w') as f:
        f.write(data)

write(os.path.join(REMOTE, 'allcomman.xml'), COMMON)
write(os.path.join(REMOTE, PACKAGE + '.xml'), PER_APP)
write(os.path.join(REMOTE, 'PromotionXmls', 'Casual.xml'), FEED)
for theme in THEMES:
    write(os.path.join(REMOTE, 'PromotionImages', 'menu_ad_%s.png' % theme), menu_ad(theme))
    write(os.path.join(REMOTE, 'PromotionImages', 'tile_%s.png' % theme), tile(theme))
write(os.path.join(CONTENT, 'allcomman.xml'), BUILT_IN)
