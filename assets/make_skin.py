#!/usr/bin/python3
"""Draws our own skin: the card faces and backs, the table, the frame's bitmaps, the buttons and
dialog pictures, the icons, the magic-action movies and avatars, the sounds, and writes the
manifests of the resource packs that hold them. The outputs are committed; run this again only
to change them, with Debian's python3-pil:

    /usr/bin/python3 assets/make_skin.py

assets/README.md lists every output, where the build puts it and the geometry it keeps."""

import math
import os
import random
import struct
import wave

from PIL import Image, ImageDraw, ImageFont, ImageOps

HERE = os.path.dirname(os.path.abspath(__file__))
CJK = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc"
LATIN_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
LATIN = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"

# The look, shared by the pictures and the skin values of the style library.
FELT = (20, 104, 54)
FELT_DARK = (12, 70, 36)
FELT_LIGHT = (34, 128, 70)
PANEL = (16, 58, 34)
PANEL_EDGE = (9, 36, 20)
GOLD = (226, 188, 92)
GOLD_DARK = (150, 112, 40)
CREAM = (252, 249, 238)
INK = (24, 24, 24)
RED = (200, 24, 36)
TITLE = (10, 48, 28)
GREY = (150, 150, 150)
GREY_DARK = (96, 96, 96)

CARD_LARGE = (71, 96)
CARD_SMALL = (36, 48)
VALUES = ["2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"]
# Colours 0 to 3 of the card record: diamonds, clubs, hearts, spades.
SUITS = [("\u2666", RED), ("\u2663", INK), ("\u2665", RED), ("\u2660", INK)]


def font(path, size):
    return ImageFont.truetype(path, size)


def colorref(rgb):
    r, g, b = rgb
    return b << 16 | g << 8 | r


def out(*parts):
    path = os.path.join(HERE, *parts)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    return path


def save_png(image, *parts):
    """RGBA pictures keep binary alpha; pictures without any transparency are stored as RGB."""
    image = binary_alpha(image)
    if image.getextrema()[3][0] == 255:
        image = image.convert("RGB")
    image.save(out(*parts), optimize=True)


def save_bmp(image, *parts):
    image.convert("RGB").save(out(*parts), "BMP")


def save_ico(image, *parts):
    binary_alpha(image).save(out(*parts), "ICO", sizes=[image.size])


def binary_alpha(image):
    image = image.convert("RGBA")
    alpha = image.getchannel("A").point(lambda a: 255 if a >= 128 else 0)
    image.putalpha(alpha)
    return Image.composite(image, Image.new("RGBA", image.size, (0, 0, 0, 0)), alpha)


def supersampled(size, draw, scale=4):
    """Draws at `scale` times the size and shrinks, for smooth edges inside the shape."""
    big = Image.new("RGBA", (size[0] * scale, size[1] * scale), (0, 0, 0, 0))
    draw(ImageDraw.Draw(big), scale)
    return big.resize(size, Image.LANCZOS)


def text_image(text, face, size, colour, max_width=None):
    """The text alone on a transparent ground, cut to its ink, squeezed to max_width."""
    f = font(face, size)
    left, top, right, bottom = f.getbbox(text)
    image = Image.new("RGBA", (right - left + 2, bottom - top + 2), (0, 0, 0, 0))
    ImageDraw.Draw(image).text((1 - left, 1 - top), text, font=f, fill=colour)
    if max_width and image.width > max_width:
        image = image.resize((max_width, image.height), Image.LANCZOS)
    return image


def paste_centred(canvas, piece, centre):
    canvas.alpha_composite(piece, (int(round(centre[0] - piece.width / 2)), int(round(centre[1] - piece.height / 2))))


def caption(canvas, text, colour, size, box=None, face=CJK):
    box = box or (0, 0, canvas.width, canvas.height)
    piece = text_image(text, face, size, colour, box[2] - box[0] - 2)
    paste_centred(canvas, piece, ((box[0] + box[2]) / 2, (box[1] + box[3]) / 2))


def vertical_gradient(size, top, bottom):
    image = Image.new("RGBA", size)
    draw = ImageDraw.Draw(image)
    for y in range(size[1]):
        t = y / max(1, size[1] - 1)
        draw.line([(0, y), (size[0], y)], fill=tuple(int(a + (b - a) * t) for a, b in zip(top, bottom)) + (255,))
    return image


def rounded(image, radius):
    mask = Image.new("L", image.size, 0)
    ImageDraw.Draw(mask).rounded_rectangle([0, 0, image.width - 1, image.height - 1], radius, fill=255)
    image = image.copy()
    image.putalpha(Image.composite(image.getchannel("A"), mask, mask))
    return image


def greyed(image):
    """The disabled face: the same shape in greys, lighter."""
    grey = ImageOps.grayscale(image.convert("RGB")).point(lambda v: 110 + v // 2)
    result = Image.merge("RGBA", (grey, grey, grey, image.getchannel("A")))
    return result


# Cards --------------------------------------------------------------------------------------

def card_blank(size):
    w, h = size
    card = Image.new("RGBA", size, FELT + (255,))
    ImageDraw.Draw(card).rounded_rectangle([0, 0, w - 1, h - 1], max(2, w // 18), fill=CREAM, outline=(80, 80, 80))
    return card


def pip_positions(value):
    l, c, r = 0.22, 0.5, 0.78
    rows4 = [0.12, 0.37, 0.63, 0.88]
    layouts = {
        2: [(c, 0.12), (c, 0.88)],
        3: [(c, 0.12), (c, 0.5), (c, 0.88)],
        4: [(l, 0.12), (r, 0.12), (l, 0.88), (r, 0.88)],
        5: [(l, 0.12), (r, 0.12), (c, 0.5), (l, 0.88), (r, 0.88)],
        6: [(l, 0.12), (r, 0.12), (l, 0.5), (r, 0.5), (l, 0.88), (r, 0.88)],
        7: [(l, 0.12), (r, 0.12), (c, 0.31), (l, 0.5), (r, 0.5), (l, 0.88), (r, 0.88)],
        8: [(l, 0.12), (r, 0.12), (c, 0.31), (l, 0.5), (r, 0.5), (c, 0.69), (l, 0.88), (r, 0.88)],
        9: [(x, y) for y in rows4 for x in (l, r)] + [(c, 0.5)],
        10: [(x, y) for y in rows4 for x in (l, r)] + [(c, 0.25), (c, 0.75)],
    }
    return layouts[value]


def card_face(size, value, suit):
    """One face: the value and the suit in the top-left corner (the part a fanned hand shows),
    the suit once more beside the value (the part a stacked column shows), pips in the middle."""
    w, h = size
    large = w >= 60
    symbol, colour = SUITS[suit]
    card = card_blank(size)
    strip = 12 if large else 9
    # A stacked column shows 15 pixels of each card: the value, tails of Q and J included,
    # stays within them.
    index = text_image(VALUES[value - 2], LATIN_BOLD, 13 if large else 11, colour, strip)
    small_suit = text_image(symbol, LATIN, 13 if large else 10, colour, strip)
    top = 1 if large else 3
    corner = Image.new("RGBA", size, (0, 0, 0, 0))
    corner.alpha_composite(index, (2 + (strip - index.width) // 2, top))
    corner.alpha_composite(small_suit, (2 + (strip - small_suit.width) // 2, top + 2 + index.height))
    card.alpha_composite(corner)
    card.alpha_composite(small_suit, (4 + strip, top))
    if not large:
        paste_centred(card, text_image(symbol, LATIN, 20, colour), ((w + strip) / 2 + 2, h / 2 + 5))
        return card
    card.alpha_composite(corner.rotate(180))
    area = (strip + 5, 8, w - strip - 5, h - 8)
    if value <= 10:
        pip = text_image(symbol, LATIN, 17 if value < 9 else 15, colour)
        for px, py in pip_positions(value):
            centre = (area[0] + px * (area[2] - area[0]), area[1] + py * (area[3] - area[1]))
            paste_centred(card, pip if py <= 0.5 else pip.rotate(180), centre)
    elif value == 14:
        paste_centred(card, text_image(symbol, LATIN, 40, colour), (w / 2, h / 2))
    else:
        draw = ImageDraw.Draw(card)
        draw.rectangle([area[0], area[1] + 4, area[2], area[3] - 4], fill=(250, 236, 190), outline=GOLD_DARK)
        paste_centred(card, text_image(VALUES[value - 2], LATIN_BOLD, 26, colour), (w / 2, h / 2 - 8))
        paste_centred(card, text_image(symbol, LATIN, 18, colour), (w / 2, h / 2 + 16))
    return card


def joker_face(size, big):
    w, h = size
    large = w >= 60
    colour = RED if big else INK
    card = card_blank(size)
    for i, char in enumerate(("大" if big else "小", "王")):
        piece = text_image(char, CJK, 12 if large else 9, colour)
        card.alpha_composite(piece, (3, 3 + i * (piece.height + 1)))
    star = supersampled((w // 2, w // 2), lambda d, s: d.polygon(
        [(w // 4 * s + math.cos(math.pi / 2 + k * math.pi / 5) * (w // 4 if k % 2 == 0 else w // 9) * s,
          w // 4 * s - math.sin(math.pi / 2 + k * math.pi / 5) * (w // 4 if k % 2 == 0 else w // 9) * s)
         for k in range(10)], fill=(GOLD if big else GREY_DARK) + (255,), outline=colour + (255,), width=s))
    paste_centred(card, star, (w / 2 + 3, h / 2 - (8 if large else 3)))
    if large:
        paste_centred(card, text_image("JOKER", LATIN_BOLD, 9, colour), (w / 2 + 4, h - 18))
    return card


def card_sheet(size):
    w, h = size
    sheet = Image.new("RGBA", (13 * w, 5 * h), FELT + (255,))
    for suit in range(4):
        for value in range(2, 15):
            sheet.alpha_composite(card_face(size, value, suit), ((value - 2) * w, suit * h))
    sheet.alpha_composite(joker_face(size, False), (0, 4 * h))
    sheet.alpha_composite(joker_face(size, True), (w, 4 * h))
    return sheet


def card_back(size):
    w, h = size
    back = card_blank(size)
    draw = ImageDraw.Draw(back)
    draw.rounded_rectangle([3, 3, w - 4, h - 4], 3, fill=(128, 22, 34), outline=GOLD)
    for k in range(-h, w + h, 6):
        draw.line([(k, 4), (k + h, 4 + h)], fill=(160, 40, 52))
        draw.line([(k + h, 4), (k, 4 + h)], fill=(160, 40, 52))
    draw.rounded_rectangle([3, 3, w - 4, h - 4], 3, outline=GOLD)
    frame = Image.new("RGBA", size, (0, 0, 0, 0))
    ImageDraw.Draw(frame).rectangle([0, 0, w - 1, h - 1], outline=(80, 80, 80))
    ImageDraw.Draw(frame).rectangle([1, 1, w - 2, h - 2], outline=CREAM)
    ImageDraw.Draw(frame).rectangle([2, 2, w - 3, h - 3], outline=CREAM)
    back.alpha_composite(frame)
    medal = supersampled((30, 30), lambda d, s: d.ellipse([1 * s, 1 * s, 29 * s, 29 * s], fill=CREAM + (255,),
                                                           outline=GOLD + (255,), width=2 * s))
    paste_centred(back, medal, (w / 2, h / 2))
    paste_centred(back, text_image("\u2660", LATIN, 16, INK), (w / 2, h / 2))
    corner = Image.new("RGBA", size, FELT + (255,))
    mask = Image.new("L", size, 0)
    ImageDraw.Draw(mask).rounded_rectangle([0, 0, w - 1, h - 1], max(2, w // 18), fill=255)
    return Image.composite(back, corner, mask)


# The table ----------------------------------------------------------------------------------

def felt_tile(size=64):
    """A seamless weave of the felt colour: the pattern brush of the table."""
    tile = Image.new("RGB", (size, size), FELT)
    pixels = tile.load()
    for y in range(size):
        for x in range(size):
            shade = ((x * 7 + y * 3) % 8 == 0) - ((x * 3 + y * 5) % 11 == 0)
            pixels[x, y] = tuple(max(0, min(255, c + 5 * shade)) for c in FELT)
    return tile


def centre_picture(size=(1600, 1200)):
    """The table under the cards: felt darkening to its edges, a gold line around the playing
    area and the four suits faintly in the middle. A client smaller than it sees its centre."""
    w, h = size
    image = Image.new("RGB", size)
    radial = Image.radial_gradient("L").resize(size)
    image = Image.composite(Image.new("RGB", size, FELT_DARK), Image.new("RGB", size, FELT_LIGHT),
                            radial.point(lambda v: min(255, int(v * 1.05))))
    image.paste(Image.new("RGB", size, FELT), mask=Image.new("L", size, 90))
    draw = ImageDraw.Draw(image)
    for inset, colour in ((0, GOLD_DARK), (6, (30, 90, 50))):
        draw.rounded_rectangle([w // 2 - 330 + inset, h // 2 - 210 + inset, w // 2 + 330 - inset, h // 2 + 210 - inset],
                               180, outline=colour, width=3)
    for k, (symbol, _) in enumerate(SUITS):
        piece = text_image(symbol, LATIN, 64, (40, 122, 70))
        angle = math.pi / 4 + k * math.pi / 2
        image.paste(piece.convert("RGB"), (int(w / 2 + 90 * math.cos(angle) - piece.width / 2),
                                           int(h / 2 + 60 * math.sin(angle) - piece.height / 2)), piece)
    return image.quantize(48, dither=Image.Dither.NONE).convert("RGB")


def panel(size, radius=8, top=PANEL, bottom=PANEL_EDGE, edge=GOLD):
    image = rounded(vertical_gradient(size, top, bottom), radius)
    ImageDraw.Draw(image).rounded_rectangle([0, 0, size[0] - 1, size[1] - 1], radius, outline=edge)
    return image


def board(picture_side):
    """An avatar board, 120 x 160: a frame for the 90 px picture on one side and a strip for the
    start sign and the pass mark on the other (None: both sides framed)."""
    image = panel((120, 160), 10)
    draw = ImageDraw.Draw(image)
    spans = {"left": [(3, 3, 92, 156)], "right": [(27, 3, 116, 156)], None: [(3, 3, 116, 156)]}[picture_side]
    for box in spans:
        draw.rounded_rectangle(box, 6, fill=(6, 30, 16), outline=GOLD_DARK)
    return image


def clock():
    def draw(d, s):
        for cx in (9, 35):
            d.ellipse([(cx - 7) * s, 1 * s, (cx + 7) * s, 15 * s], fill=GOLD + (255,), outline=GOLD_DARK + (255,), width=s)
        d.ellipse([3 * s, 5 * s, 41 * s, 43 * s], fill=GOLD + (255,), outline=GOLD_DARK + (255,), width=s)
        d.ellipse([7 * s, 9 * s, 37 * s, 39 * s], fill=(20, 30, 36, 255), outline=(255, 255, 255, 255), width=s)
    return supersampled((44, 44), draw)


def start_sign():
    """A raised open hand: the seat is ready for the next hand."""
    def draw(d, s):
        skin, line = (250, 214, 170, 255), (120, 70, 30, 255)
        for i, (x, top) in enumerate(((6, 7), (11, 3), (16, 2), (21, 5))):
            d.rounded_rectangle([x * s, top * s, (x + 4) * s, 24 * s], 2 * s, fill=skin, outline=line, width=s)
        d.rounded_rectangle([2 * s, 16 * s, 8 * s, 22 * s], 3 * s, fill=skin, outline=line, width=s)
        d.rounded_rectangle([5 * s, 17 * s, 26 * s, 36 * s], 6 * s, fill=skin, outline=line, width=s)
        d.rectangle([7 * s, 36 * s, 24 * s, 39 * s], fill=(200, 40, 40, 255))
    return supersampled((28, 40), draw)


def button(size, text, face=(222, 120, 32), text_colour=(255, 255, 255), text_size=15):
    """A rounded button with its caption; its grey face is greyed() of the same shape."""
    image = rounded(vertical_gradient(size, tuple(min(255, c + 50) for c in face), face), size[1] // 3)
    ImageDraw.Draw(image).rounded_rectangle([0, 0, size[0] - 1, size[1] - 1], size[1] // 3, outline=(70, 40, 10))
    caption(image, text, text_colour, text_size)
    return image


def strip(cells, cell_size, draw_cell, lit):
    """A button strip of cols x rows cells, each drawn by draw_cell(index, lit)."""
    cols, rows = cells
    image = Image.new("RGBA", (cols * cell_size[0], rows * cell_size[1]), (0, 0, 0, 0))
    for r in range(rows):
        for c in range(cols):
            cell = draw_cell(r * cols + c, lit)
            image.alpha_composite(cell, (c * cell_size[0], r * cell_size[1]))
    return image


LIT_CELL = (236, 170, 50)
CELL = (28, 88, 52)


def cell_ground(size, lit, radius=4):
    """A strip cell: dark green at rest, gold under the mouse; returns it and its ink colour."""
    face = LIT_CELL if lit else CELL
    image = rounded(vertical_gradient(size, tuple(min(255, c + 40) for c in face), face), radius)
    ImageDraw.Draw(image).rounded_rectangle([0, 0, size[0] - 1, size[1] - 1], radius,
                                            outline=(90, 50, 10) if lit else GOLD)
    return image, INK if lit else CREAM


def text_cell(size, texts):
    def cell(i, lit):
        image, ink = cell_ground(size, lit)
        caption(image, texts[i], ink, 12)
        return image
    return cell


def arrow_cell(size):
    def cell(i, lit):
        image, ink = cell_ground(size, lit)
        draw = ImageDraw.Draw(image)
        w, h = size
        tip, back = (w * 0.3, w * 0.68) if i == 0 else (w * 0.7, w * 0.32)
        draw.polygon([(tip, h / 2), (back, h * 0.2), (back, h * 0.8)], fill=ink)
        return image
    return cell


def caption_cell(size, glyphs):
    """The caption buttons: minimize, maximize or restore, close; drawn on a transparent ground
    over the caption strip's colour."""
    def cell(i, lit):
        w, h = size
        image = Image.new("RGBA", size, (0, 0, 0, 0))
        draw = ImageDraw.Draw(image)
        if lit:
            draw.rounded_rectangle([1, 1, w - 2, h - 2], 3, fill=(200, 40, 40) if i == 2 else (60, 120, 80))
        colour = (255, 255, 255)
        x0, y0, x1, y1 = w // 2 - 5, h // 2 - 5, w // 2 + 5, h // 2 + 5
        kind = glyphs[i]
        if kind == "min":
            draw.rectangle([x0, y1 - 1, x1, y1], fill=colour)
        elif kind == "max":
            draw.rectangle([x0, y0, x1, y1], outline=colour)
            draw.rectangle([x0, y0, x1, y0 + 1], fill=colour)
        elif kind == "restore":
            draw.rectangle([x0 + 3, y0, x1, y1 - 3], outline=colour)
            draw.rectangle([x0, y0 + 3, x1 - 3, y1], fill=TITLE, outline=colour)
        else:
            draw.line([(x0, y0), (x1, y1)], fill=colour, width=2)
            draw.line([(x0, y1), (x1, y0)], fill=colour, width=2)
        return image
    return cell


def control_cell(size):
    """The table's control strip: the trick record and the magic actions."""
    def cell(i, lit):
        w, h = size
        image, ink = cell_ground(size, lit, 6)
        draw = ImageDraw.Draw(image)
        if i == 0:
            draw.rectangle([12, 5, 28, 24], outline=ink, fill=LIT_CELL if lit else CELL)
            for y in (10, 15, 20):
                draw.line([(15, y), (25, y)], fill=ink)
        else:
            draw.line([(11, 24), (24, 11)], fill=ink, width=3)
            paste_centred(image, text_image("\u2605", LATIN, 12, (255, 240, 120) if not lit else RED), (27, 9))
        caption(image, ("出牌", "魔法")[i], ink, 11, (0, 26, w, h - 1))
        return image
    return cell


def score_list():
    """310 x 159, the list of four rows; the title band is the top 46 rows, the captions and
    rows below are written by the list itself in white."""
    image = panel((310, 159), 10, (22, 76, 44), (10, 40, 22))
    draw = ImageDraw.Draw(image)
    draw.rounded_rectangle([3, 3, 306, 42], 7, fill=TITLE, outline=GOLD_DARK)
    caption(image, "本局成绩", GOLD, 18, (0, 3, 310, 43))
    draw.rectangle([4, 46, 305, 66], fill=(12, 56, 30))
    return image


def dialog_background(size, title=None, close_box=False, inner=None):
    """The skinned dialogs: a light ground for black text inside a green and gold border."""
    w, h = size
    image = rounded(vertical_gradient(size, (250, 246, 228), (226, 232, 212)), 8)
    draw = ImageDraw.Draw(image)
    draw.rounded_rectangle([0, 0, w - 1, h - 1], 8, outline=FELT_DARK, width=3)
    draw.rounded_rectangle([3, 3, w - 4, h - 4], 6, outline=GOLD)
    if title:
        draw.rounded_rectangle([4, 4, w - 5, 30], 5, fill=FELT_DARK)
        caption(image, title, GOLD, 15, (4, 4, w - 44 if close_box else w - 5, 30))
    if close_box:
        # The 30 x 30 close box 10 px from the top-right corner.
        x0, y0 = w - 40, 10
        draw.rounded_rectangle([x0 + 7, y0 - 4, x0 + 25, y0 + 14], 4, fill=(180, 40, 40), outline=GOLD)
        draw.line([(x0 + 11, y0), (x0 + 21, y0 + 10)], fill=(255, 255, 255), width=2)
        draw.line([(x0 + 11, y0 + 10), (x0 + 21, y0)], fill=(255, 255, 255), width=2)
    if inner:
        draw.rectangle(inner, fill=(255, 255, 250), outline=GREY)
    return image


def grid_background(size, cell):
    image = Image.new("RGBA", size, (255, 252, 240, 255))
    draw = ImageDraw.Draw(image)
    for x in range(0, size[0], cell):
        for y in range(0, size[1], cell):
            if (x // cell + y // cell) % 2:
                draw.rectangle([x, y, x + cell - 1, y + cell - 1], fill=(244, 238, 220))
    return image


# Bitmaps of the style and picture libraries ---------------------------------------------------

def frame_parts(fill, prefix, names):
    """The eight parts of a nine-part frame, each 6 x 6: a gold line between dark bands, the
    inner pixels in the frame's fill colour."""
    size = 6
    band = [PANEL_EDGE, GOLD_DARK, GOLD, PANEL_EDGE, fill, fill]

    def part(kind):
        image = Image.new("RGB", (size, size), fill)
        pixels = image.load()
        for y in range(size):
            for x in range(size):
                d = {"top": y, "bottom": size - 1 - y, "left": x, "right": size - 1 - x,
                     "tl": min(x, y), "tr": min(size - 1 - x, y), "bl": min(x, size - 1 - y),
                     "br": min(size - 1 - x, size - 1 - y)}[kind]
                pixels[x, y] = band[d]
        return image

    kinds = ["tl", "tr", "bl", "br", "top", "left", "right", "bottom"]
    for name, kind in zip(names, kinds):
        save_bmp(part(kind), "packs", "veskres01", "bitmaps", prefix + name + ".bmp")


def bar_parts(size, top, bottom):
    """Left, middle and right part of a three-part bar, all of one size."""
    left = vertical_gradient(size, top, bottom)
    ImageDraw.Draw(left).line([(0, 0), (0, size[1])], fill=GOLD_DARK)
    middle = vertical_gradient(size, top, bottom)
    right = ImageOps.mirror(left)
    for image in (left, middle, right):
        ImageDraw.Draw(image).line([(0, size[1] - 1), (size[0], size[1] - 1)], fill=GOLD_DARK)
    return left, middle, right


def small_icon(kind):
    image = Image.new("RGBA", (16, 16), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    draw.rounded_rectangle([0, 0, 15, 15], 3, fill=(200, 40, 40) if kind == "close" else TITLE, outline=GOLD)
    white = (255, 255, 255)
    if kind == "close":
        draw.line([(4, 4), (11, 11)], fill=white, width=2)
        draw.line([(4, 11), (11, 4)], fill=white, width=2)
    elif kind == "max":
        draw.rectangle([4, 4, 11, 11], outline=white)
        draw.line([(4, 5), (11, 5)], fill=white)
    elif kind == "min":
        draw.rectangle([4, 10, 11, 11], fill=white)
    elif kind == "normal":
        draw.rectangle([6, 3, 12, 9], outline=white)
        draw.rectangle([3, 6, 9, 12], fill=TITLE, outline=white)
    else:
        paste_centred(image, text_image("\u2660", LATIN, 12, GOLD), (8, 8))
    return image


# Status icons of the person list for the statuses 1 to 10; strings 1301 onwards name them and
# 1311 is the next string, so ten is the most the picture library can list.
STATUSES = [("无", GREY), ("等", (210, 160, 30)), ("同", (40, 150, 60)), ("戏", (30, 110, 200)),
            ("观", (120, 80, 190)), ("忙", (200, 40, 40)), ("饭", (230, 120, 30)), ("休", (80, 150, 160)),
            ("离", (110, 110, 110)), ("电", (200, 90, 150))]


def status_icon(index):
    char, colour = STATUSES[index - 1]
    image = Image.new("RGBA", (16, 16), (0, 0, 0, 0))
    ImageDraw.Draw(image).ellipse([0, 0, 15, 15], fill=colour, outline=(255, 255, 255))
    paste_centred(image, text_image(char, CJK, 11, (255, 255, 255)), (8, 8))
    return image


def head_icon(number):
    rng = random.Random(number)
    hair = [(40, 30, 20), (120, 70, 30), (20, 20, 20), (200, 160, 60), (150, 40, 30)][number % 5]
    shirt = [(40, 110, 220), (220, 60, 90), (60, 170, 70), (240, 160, 40), (140, 80, 200), (0, 170, 170)][number % 6]
    skin = [(250, 214, 170), (230, 180, 130), (200, 150, 110)][rng.randrange(3)]
    long_hair = number % 2 == 1
    image = Image.new("RGBA", (16, 16), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    draw.pieslice([1, 10, 14, 22], 180, 360, fill=shirt)
    if long_hair:
        draw.rectangle([3, 4, 12, 12], fill=hair)
    draw.ellipse([4, 2, 11, 11], fill=skin)
    draw.chord([4, 1, 11, 8], 180, 360, fill=hair)
    draw.point([(6, 6), (9, 6)], fill=INK)
    draw.line([(6, 9), (9, 9)], fill=(180, 60, 60))
    return image


# Magic actions and avatars -------------------------------------------------------------------

def save_gif(frames, delay_ms, *parts):
    """Frames with binary alpha as a looping GIF whose transparent parts stay clear."""
    palette_frames = []
    for frame in frames:
        frame = binary_alpha(frame)
        alpha = frame.getchannel("A")
        p = frame.convert("RGB").quantize(255, dither=Image.Dither.NONE)
        p.paste(255, mask=alpha.point(lambda a: 255 if a == 0 else 0))
        p.info["transparency"] = 255
        palette_frames.append(p)
    palette_frames[0].save(out(*parts), save_all=True, append_images=palette_frames[1:], duration=delay_ms,
                           loop=0, disposal=2, transparency=255, optimize=False)


def flower(t, size):
    def draw(d, s):
        c = size / 2
        d.line([(c * s, c * s), (c * s, (size - 4) * s)], fill=(60, 150, 60, 255), width=4 * s)
        grow = 0.6 + 0.4 * t
        for k in range(5):
            a = 2 * math.pi * k / 5 + t * 2
            px, py = c + math.cos(a) * 26 * grow, c + math.sin(a) * 26 * grow
            r = 18 * grow
            d.ellipse([(px - r) * s, (py - r) * s, (px + r) * s, (py + r) * s], fill=(240, 110, 170, 255),
                      outline=(200, 40, 110, 255), width=s)
        d.ellipse([(c - 11) * s, (c - 11) * s, (c + 11) * s, (c + 11) * s], fill=(255, 210, 40, 255))
    return supersampled((size, size), draw)


def heart(t, size):
    scale = 1.0 + 0.25 * math.sin(2 * math.pi * t)

    def draw(d, s):
        points = []
        for k in range(64):
            a = 2 * math.pi * k / 64
            x = 16 * math.sin(a) ** 3
            y = 13 * math.cos(a) - 5 * math.cos(2 * a) - 2 * math.cos(3 * a) - math.cos(4 * a)
            points.append(((size / 2 + x * 2.6 * scale) * s, (size / 2 - 4 - y * 2.6 * scale) * s))
        d.polygon(points, fill=(220, 30, 60, 255), outline=(140, 0, 30, 255))
    return supersampled((size, size), draw)


def egg(t, size):
    def draw(d, s):
        cx, cy = size / 2, 24 + 70 * t
        if t < 0.85:
            d.ellipse([(cx - 18) * s, (cy - 24) * s, (cx + 18) * s, (cy + 24) * s], fill=(250, 240, 210, 255),
                      outline=(170, 150, 110, 255), width=2 * s)
        else:
            d.ellipse([(cx - 34) * s, (cy - 8) * s, (cx + 34) * s, (cy + 14) * s], fill=(250, 250, 245, 255))
            d.ellipse([(cx - 12) * s, (cy - 6) * s, (cx + 12) * s, (cy + 10) * s], fill=(255, 190, 30, 255))
    return supersampled((size, size), draw)


AVATAR_SIZE = (110, 180)
AVATAR_CORE = (10, 10, 100, 170)


def avatar(hair, shirt, long_hair, t):
    """An avatar picture: a person in the 90 x 160 core of a 110 x 180 picture, blinking."""
    blink = abs(math.sin(2 * math.pi * t)) < 0.2

    def draw(d, s):
        skin = (250, 214, 170, 255)
        d.pieslice([16 * s, 96 * s, 94 * s, 200 * s], 180, 360, fill=shirt + (255,))
        d.rectangle([18 * s, 148 * s, 92 * s, 170 * s], fill=shirt + (255,))
        d.rectangle([46 * s, 80 * s, 64 * s, 100 * s], fill=skin)
        if long_hair:
            d.rounded_rectangle([24 * s, 30 * s, 86 * s, 110 * s], 20 * s, fill=hair + (255,))
        d.ellipse([28 * s, 30 * s, 82 * s, 92 * s], fill=skin)
        d.chord([26 * s, 24 * s, 84 * s, 70 * s], 180, 360, fill=hair + (255,))
        for ex in (43, 67):
            if blink:
                d.line([(ex - 4) * s, 60 * s, (ex + 4) * s, 60 * s], fill=(30, 30, 30, 255), width=2 * s)
            else:
                d.ellipse([(ex - 3) * s, 56 * s, (ex + 3) * s, 64 * s], fill=(30, 30, 30, 255))
        d.arc([45 * s, 66 * s, 65 * s, 80 * s], 20, 160, fill=(190, 60, 60, 255), width=2 * s)
    return supersampled(AVATAR_SIZE, draw)


# Sounds -------------------------------------------------------------------------------------

RATE = 22050


def tones(parts, noise=0.0, seed=1):
    """(frequency in Hz, milliseconds) pieces, 0 Hz a pause; `noise` mixes in white noise."""
    rng = random.Random(seed)
    samples = []
    for freq, ms in parts:
        count = RATE * ms // 1000
        for i in range(count):
            fade = min(1.0, i / 120, (count - i) / 120)
            decay = math.exp(-3.0 * i / count)
            tone = math.sin(2 * math.pi * freq * i / RATE) if freq else 0.0
            value = (tone * (1 - noise) + rng.uniform(-1, 1) * noise) * fade * decay * 0.7 if freq else 0.0
            samples.append(int(value * 32767))
    return samples


def sweep(start, end, ms, noise=0.0):
    count = RATE * ms // 1000
    rng = random.Random(7)
    samples, phase = [], 0.0
    for i in range(count):
        freq = start + (end - start) * i / count
        phase += 2 * math.pi * freq / RATE
        fade = min(1.0, i / 100, (count - i) / 100)
        value = (math.sin(phase) * (1 - noise) + rng.uniform(-1, 1) * noise) * fade * math.exp(-2.5 * i / count)
        samples.append(int(value * 0.8 * 32767))
    return samples


SOUNDS = {
    "adv": tones([(660, 90), (0, 30), (880, 160)]),
    "findmessage": tones([(988, 70), (0, 40), (1319, 90)]),
    "fail": tones([(330, 140), (0, 30), (220, 240)]),
    "online": tones([(523, 80), (784, 140)]),
    "offline": tones([(784, 80), (523, 140)]),
    "isyou": tones([(1047, 110), (0, 50), (1047, 110)]),
    "send": tones([(1800, 45)], noise=0.6),
    "bomb": sweep(180, 40, 420, noise=0.7),
    "ping": tones([(1568, 120)]),
    "deal": tones([(2200, 25), (0, 35)] * 4, noise=0.8),
}


def save_wave(samples, *parts):
    with wave.open(out(*parts), "wb") as f:
        f.setnchannels(1)
        f.setsampwidth(2)
        f.setframerate(RATE)
        f.writeframes(struct.pack("<%dh" % len(samples), *samples))


# The resource packs' manifests --------------------------------------------------------------

TITLE_HEIGHT = 25
PANE_TITLE_HEIGHT = 24

# Skin values 101 to 148 of the style library (Part of the frame's layout and colours).
SKIN_VALUES = [
    (101, colorref(FELT), "table background; fill of the client and table frames"),
    (102, colorref(PANEL), "fill of the right pane's frame"),
    (103, colorref((250, 248, 236)), "person list background"),
    (104, colorref((250, 248, 236)), "board background"),
    (106, colorref((255, 255, 255)), "chat background"),
    (107, 6, "table margins: left"), (108, 6, "top"), (125, 6, "right"), (126, 6, "bottom"),
    (110, TITLE_HEIGHT + 2, "table top below the client top"),
    (112, TITLE_HEIGHT + 2, "top of the right pane's frame; space above the advertisement strip"),
    (113, TITLE_HEIGHT, "title bar height"),
    (114, 2, "table left"), (115, 2, "space below the table"), (116, 2, "space right of the pane"),
    (118, 6, "right pane margin left (the vertical splitter's width)"), (120, 6, "right pane margin right"),
    (119, 4, "pane top (the advertisement strip starts at 119 + 112)"), (121, 2, "space below the pane"),
    (124, 100, "advertisement height"),
    (127, 0, "title middle tiled"),
    (128, 2, "top of the caption button strip"),
    (130, 1, "caption text centred"),
    (131, 2, "caption text box: top"), (132, 8, "left"), (133, TITLE_HEIGHT - 2, "bottom"), (134, 400, "right"),
    (135, 16, "caption icon width"), (136, 16, "caption icon height"),
    (137, colorref(GOLD), "caption text colour"),
    (141, colorref(TITLE), "caption button strip background"),
    (142, colorref((255, 255, 255)), "notice colour 1"), (143, 0, "notice text colour"),
    (144, 0xFCBF82, "notice colour 2"),
    (145, colorref((255, 255, 255)), "dialog colour 4"), (146, 0, "dialog colour 5"),
    (147, "image", "image folder below the program's folder"),
    (148, 2, "top of the setup button strip"),
]

FRAMES = {
    "client": ("IDB_BORDER", ["51", "53", "57", "59", "54", "55", "56", "58"], FELT),
    "table": ("IDB_BORDER", ["61", "63", "66", "68", "62", "64", "65", "67"], FELT),
    "pane": ("IDB_BORDER", ["81", "83", "86", "88", "82", "84", "85", "87"], PANEL),
}

STYLE_BITMAPS = (["CARDS_LARGE", "CARDS_SMALL", "CARDS_BACK", "TABLE_BK2", "TABLE_CENTER1", "IDB_LISTLEFT",
                  "IDB_LISTMID", "IDB_LISTRIGHT", "IDB_DLG_BUTTON_BK", "IDB_SEPERATOR", "IDB_BORDER41",
                  "IDB_BORDER42", "IDB_BORDER43", "IDB_TITLE1", "IDB_TITLE2", "IDB_TITLE3"]
                 + ["IDB_BORDER" + n for _, names, _ in FRAMES.values() for n in names])
CAPTION_ICONS = ["CAPTION_CLOSE", "CAPTION_MAX", "CAPTION_MIN", "CAPTION_NORMAL"]
STYLE_SOUNDS = ["adv", "findmessage", "fail", "online", "offline", "isyou", "send", "bomb"]
HEAD_ICON_LIBRARIES = [("headicona", range(0, 8)), ("headiconb", range(8, 16))]


def write_manifest(folder, lines, *parts):
    text = "# Written by assets/make_skin.py; change the script, not this file.\n" + "\n".join(lines) + "\n"
    with open(out(folder, *parts), "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def write_manifests():
    style = ["# Skin values (decimal; colours are 0x00BBGGRR)."]
    for sid, value, meaning in SKIN_VALUES:
        style += ["# " + meaning, "string %d %s" % (sid, value)]
    style += ["", "# Cards, table, frame and dialog bitmaps; caption icons; the game's sounds."]
    style += ["bitmap %s bitmaps/%s.bmp" % (name, name) for name in STYLE_BITMAPS]
    style += ["icon %s icons/%s.ico" % (name, name) for name in CAPTION_ICONS]
    style += ["wave IDW_%s sounds/%s.wav" % (name.upper(), name) for name in STYLE_SOUNDS]
    write_manifest("packs", style, "veskres01", "veskres01.pack")

    picture = ["# Names of the caption and person-list pictures and the person list's numbers."]
    picture += ["string %d %s" % (1237 + i, name) for i, name in enumerate(CAPTION_ICONS + ["CAPTION_APP"])]
    picture += ["string 1243 IDB_CAPTION_LIST", "string 1254 IDB_CAPTION_BAR",
                "string 1281 20", "string 1282 18", "string 1283 16", "string 1284 %d" % colorref((250, 248, 236)),
                "string 1285 0", "string 1286 0", "string 1287 0", "string 1288 IDB_PERSONLIST_BK",
                "string 1300 %d" % len(STATUSES)]
    picture += ["string %d IDI_STATUS%d" % (1300 + i, i) for i in range(1, len(STATUSES) + 1)]
    picture += ["string 1311 headicon", ""]
    picture += ["icon %s icons/%s.ico" % (name, name) for name in CAPTION_ICONS + ["CAPTION_APP"]]
    picture += ["icon IDI_STATUS%d icons/IDI_STATUS%d.ico" % (i, i) for i in range(1, len(STATUSES) + 1)]
    picture += ["bitmap %s bitmaps/%s.bmp" % (name, name) for name in ("IDB_CAPTION_LIST", "IDB_CAPTION_BAR",
                                                                       "IDB_PERSONLIST_BK")]
    write_manifest("packs", picture, "picture11", "picture11.pack")

    table = ["# The card-table control's own resources: its name, its window's dialog template and its two sounds.",
             "string 100 VeskTable", "dialog 104 table.dlg", "wave IDW_PING sounds/ping.wav",
             "wave IDW_DEAL sounds/deal.wav"]
    write_manifest("packs", table, "VeskTable", "VeskTable.pack")

    for name, numbers in HEAD_ICON_LIBRARIES:
        lines = ["# Head icons %d to %d of the person list." % (numbers[0], numbers[-1]), "string 1 %d" % len(numbers)]
        lines += ["icon IDI_%d icons/IDI_%d.ico" % (n, n) for n in numbers]
        write_manifest("room", lines, name, name + ".pack")


# Everything ---------------------------------------------------------------------------------

def make_table_pictures():
    save_png(centre_picture(), "image", "center.png")
    save_png(board(None), "image", "board.png")
    save_png(board("right"), "image", "board_left.png")
    save_png(board("left"), "image", "board_right.png")
    save_png(clock(), "image", "clock.png")
    save_png(start_sign(), "image", "hand.png")
    for name, text, face in (("send", "出牌", (222, 120, 32)), ("guo", "过牌", (40, 130, 200)),
                             ("start", "开始", (200, 40, 50))):
        size = (72, 30) if name == "start" else (64, 28)
        image = button(size, text, face)
        save_png(image, "image", name + ".png")
        save_png(greyed(image), "image", name + "_gray.png")
    save_png(strip((1, 2), (40, 40), control_cell((40, 40)), False), "image", "control_button.png")
    save_png(strip((1, 2), (40, 40), control_cell((40, 40)), True), "image", "control_button_light.png")
    save_png(score_list(), "image", "scorelist.png")


def make_shell_pictures():
    # Centred in a 300 px right pane, the setup strip must end left of the caption buttons.
    setup = text_cell((32, 20), ["商城", "帮助", "设置", "退出"])
    save_png(strip((4, 1), (32, 20), setup, False), "image", "setup_gray.png")
    save_png(strip((4, 1), (32, 20), setup, True), "image", "setup_color.png")
    for name, middle in (("icon_1", "restore"), ("icon_2", "max")):
        cell = caption_cell((24, 20), ["min", middle, "close"])
        save_png(strip((3, 1), (24, 20), cell, False), "image", name + ".png")
        save_png(strip((3, 1), (24, 20), cell, True), "image", name + "_gray.png")
    save_png(dialog_background((300, 120)), "image", "dlg_bk.png")
    for name, text in (("ok", "确定"), ("off", "取消")):
        save_png(button((50, 20), text, (40, 130, 70), text_size=12), "image", name + ".png")
    for name, text in (("force", "强制退出"), ("request", "请求退出")):
        image = button((80, 24), text, (200, 90, 30), text_size=13)
        save_png(image, "image", name + "_color.png")
        save_png(greyed(image), "image", name + "_gray.png")
    save_png(button((60, 24), "取消", (40, 130, 70), text_size=13), "image", "cancel.png")
    save_png(dialog_background((300, 400), "出牌信息", True, (14, 41, 286, 321)), "image", "board_dlg.png")
    save_png(strip((2, 1), (30, 18), arrow_cell((30, 18)), False), "image", "trick_button_gray.png")
    save_png(strip((2, 1), (30, 18), arrow_cell((30, 18)), True), "image", "trick_button_color.png")
    save_png(dialog_background((270, 234), "动作/魔法", True), "image", "select_dlg.png")
    save_png(grid_background((246, 174), 40), "image", "select_bk.png")
    save_png(strip((2, 1), (30, 20), arrow_cell((30, 20)), False), "image", "page_button_gray.png")
    save_png(strip((2, 1), (30, 20), arrow_cell((30, 20)), True), "image", "page_button_color.png")
    save_png(dialog_background((300, 230)), "image", "actionword_dlg.png")
    for name, text in (("preview", "预览"), ("send", "发送"), ("cancel", "离开")):
        normal = button((56, 22), text, (40, 130, 70), text_size=13)
        lit = button((56, 22), text, (236, 160, 40), INK, text_size=13)
        save_png(normal, "image", name + ("_b.png" if name != "preview" else ".png"))
        save_png(lit, "image", name + "_light.png")


def make_library_bitmaps():
    bitmaps = ("packs", "veskres01", "bitmaps")
    save_bmp(card_sheet(CARD_LARGE), *bitmaps, "CARDS_LARGE.bmp")
    save_bmp(card_sheet(CARD_SMALL), *bitmaps, "CARDS_SMALL.bmp")
    save_bmp(card_back(CARD_LARGE), *bitmaps, "CARDS_BACK.bmp")
    save_bmp(felt_tile(), *bitmaps, "TABLE_BK2.bmp")
    emblem = Image.new("RGBA", (40, 40), FELT + (255,))
    emblem.alpha_composite(supersampled((40, 40), lambda d, s: d.ellipse([2 * s, 2 * s, 37 * s, 37 * s],
                                                                         fill=PANEL + (255,), outline=GOLD + (255,), width=2 * s)))
    paste_centred(emblem, text_image("\u2660", LATIN, 20, GOLD), (20, 20))
    save_bmp(emblem, *bitmaps, "TABLE_CENTER1.bmp")
    # The score list's title bar: black is the transparent colour of its two ends.
    left = Image.new("RGB", (24, 46), (0, 0, 0))
    ImageDraw.Draw(left).pieslice([2, 8, 44, 44], 180, 270, fill=TITLE, outline=GOLD)
    save_bmp(left, *bitmaps, "IDB_LISTLEFT.bmp")
    save_bmp(ImageOps.mirror(left), *bitmaps, "IDB_LISTRIGHT.bmp")
    middle = vertical_gradient((8, 36), (30, 90, 54), TITLE)
    ImageDraw.Draw(middle).line([(0, 0), (8, 0)], fill=GOLD)
    save_bmp(middle, *bitmaps, "IDB_LISTMID.bmp")
    save_bmp(button((50, 20), "", (40, 130, 70)).convert("RGB"), *bitmaps, "IDB_DLG_BUTTON_BK.bmp")
    separator = Image.new("RGB", (6, 6), GOLD_DARK)
    ImageDraw.Draw(separator).line([(0, 0), (5, 5)], fill=GOLD)
    save_bmp(separator, *bitmaps, "IDB_SEPERATOR.bmp")
    pane_bar = bar_parts((8, PANE_TITLE_HEIGHT), (40, 110, 66), TITLE)
    for name, image in zip(("IDB_BORDER41", "IDB_BORDER42", "IDB_BORDER43"), pane_bar):
        save_bmp(image, *bitmaps, name + ".bmp")
    for name, image in zip(("IDB_TITLE1", "IDB_TITLE2", "IDB_TITLE3"), bar_parts((8, TITLE_HEIGHT), (26, 84, 48), TITLE)):
        save_bmp(image, *bitmaps, name + ".bmp")
    for prefix, names, fill in FRAMES.values():
        frame_parts(fill, prefix, names)
    for name, kind in zip(CAPTION_ICONS, ("close", "max", "min", "normal")):
        save_ico(small_icon(kind), "packs", "veskres01", "icons", name + ".ico")
        save_ico(small_icon(kind), "packs", "picture11", "icons", name + ".ico")
    save_ico(small_icon("app"), "packs", "picture11", "icons", "CAPTION_APP.ico")
    for i in range(1, len(STATUSES) + 1):
        save_ico(status_icon(i), "packs", "picture11", "icons", "IDI_STATUS%d.ico" % i)
    menu = vertical_gradient((50, 30), (240, 246, 232), (214, 230, 210))
    save_bmp(menu, "packs", "picture11", "bitmaps", "IDB_CAPTION_LIST.bmp")
    save_bmp(pane_bar[1], "packs", "picture11", "bitmaps", "IDB_CAPTION_BAR.bmp")
    save_bmp(grid_background((64, 64), 32), "packs", "picture11", "bitmaps", "IDB_PERSONLIST_BK.bmp")
    for name, numbers in HEAD_ICON_LIBRARIES:
        for n in numbers:
            save_ico(head_icon(n), "room", name, "icons", "IDI_%d.ico" % n)


def make_movies_and_avatars():
    steps = [i / 8 for i in range(8)]
    for name, draw in (("flower", flower), ("heart", heart), ("egg", egg)):
        save_gif([draw(t, 120) for t in steps], 100, "KVMagicAction", name + ".gif")
        save_png(draw(steps[-1] if name != "egg" else 0, 120), "KVMagicAction", name + ".png")
    for name, hair, shirt, long_hair in (("male", (60, 36, 20), (40, 110, 220), False),
                                         ("female", (30, 24, 20), (220, 70, 120), True),
                                         ("boy", (150, 90, 30), (60, 170, 70), False)):
        save_gif([avatar(hair, shirt, long_hair, t) for t in steps], 250, "kvshow", name + ".gif")
    # The catalogue reads the pictures' size and core from here (GBK with CRLF, as every INI file).
    config = ["[PUBLIC]", "AvactOrigionSize=%d,%d" % AVATAR_SIZE, "AvactCoreRect=%d,%d,%d,%d" % AVATAR_CORE,
              "defaultavatarmale=male.gif", "defaultavatarfemale=female.gif"]
    with open(out("config", "avatarconfig.ini"), "wb") as f:
        f.write(("\r\n".join(config) + "\r\n").encode("gbk"))


def make_sounds():
    for name in STYLE_SOUNDS:
        save_wave(SOUNDS[name], "packs", "veskres01", "sounds", name + ".wav")
    for name in ("ping", "deal"):
        save_wave(SOUNDS[name], "packs", "VeskTable", "sounds", name + ".wav")


def main():
    make_table_pictures()
    make_shell_pictures()
    make_library_bitmaps()
    make_movies_and_avatars()
    make_sounds()
    write_manifests()


if __name__ == "__main__":
    main()
