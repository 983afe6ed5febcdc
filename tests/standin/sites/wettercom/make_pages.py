#!/usr/bin/env python3
"""Writes the stand-in WetterCom mobile site: search answers and, per city, the seven day pages
at their request paths. The pages are our own: plain markup holding the markers the plug-in
reads, with values chosen so that tests can predict every field. Most pages are ISO-8859-1, as
the site declares them; a ".headers" file beside a page holds its Content-Type.

Run from this folder; the output is committed beside it (;city=.../, ;land=DE/...)."""

import os

LATIN1 = "text/html; charset=ISO-8859-1"
META = '<meta http-equiv="Content-Type" content="text/html; charset=iso-8859-1">'


def write(path, text, encoding="iso-8859-1", content_type=LATIN1):
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    with open(path, "w", encoding=encoding, newline="") as f:
        f.write(text)
    with open(path + ".headers", "w", encoding="utf-8", newline="\n") as f:
        f.write("Content-Type: %s\n" % content_type)


def day_page(city, day, blocks):
    body = "".join(f"""<div class="block">
<div class="time">{name}</div>
<div class="value2">{temp}&#176;C</div>
<div>{condition}</div>
<div class="wind">{wind}</div>
</div>
""" for name, (temp, condition, wind) in zip(["Morgens", "Mittags", "Abends", "Nachts"], blocks))
    return f"""<!DOCTYPE html>
<html>
<head>
{META}
<title>Wetter {city} - Tag {day} - wetter.com</title>
</head>
<body>
<div class="nav"><a href="/;land=DE/suche">Suche</a> | <a href="/;city=DE0001020;day={day + 1};land=DE/vorhersage">weiter</a></div>
<h1>{city} &#150; Tag {day}</h1>
{body}<div class="adbox">Anzeige: Regenschirme g&uuml;nstig</div>
</body>
</html>
"""


BERLIN = [
    [(12, "leicht bewölkt", "Wind: 18 km/h, NO"), (17, "sonnig", "Wind: 7 km/h, SSO"),
     (15, "wolkig", "Wind: 0 km/h, "), (9, "klar", "Wind: 4 km/h, WNW")],
    [(8, "wolkig, leichter Regen", "Wind: 25 km/h, SW"), (10, "mäßiger Regen", "Wind: 30 km/h, W"),
     (9, "starker Regen", "Wind: 40 km/h, NW"), (7, "Regen - Schauer", "Wind: 20 km/h, NNW")],
    [(3, "leichtes Gewitter", "Wind: 50 km/h, O"), (1, "leichter Schnee", "Wind: 12 km/h, ONO"),
     (-2, "mäßiger Schnee", "Wind: 15 km/h, NNO"), (-5, "starker Schnee", "Wind: 9 km/h, OSO")],
    # Three blocks: the night stays unknown.
    [(4, "bedeckt", "Wind: 10 km/h"), (6, "Nebel", "Wind: 11 km/h, S"),
     (5, "sonnig", "Wind: 13 km/h, SO")],
    [(11, "leicht bewölkt", "Wind: 14 km/h, N"), (14, "sonnig", "Wind: 16 km/h, WSW"),
     (13, "wolkig", "Wind: 17 km/h, SSW"), (8, "bedeckt", "Wind: 19 km/h, W")],
    [(-1, "klar", "Wind: 21 km/h, O"), (2, "sonnig", "Wind: 22 km/h, O"),
     (1, "leicht bewölkt", "Wind: 23 km/h, O"), (-3, "klar", "Wind: 24 km/h, O")],
    [(6, "bedeckt", "Wind: 26 km/h, NW"), (7, "wolkig", "Wind: 27 km/h, NW"),
     (6, "Regen - Schauer", "Wind: 28 km/h, NW"), (5, "bedeckt", "Wind: 29 km/h, NW")],
]


def berlin():
    for n, blocks in enumerate(BERLIN, start=1):
        path = f";city=DE0001020;day={n};land=DE/vorhersage"
        # The third page names its charset only in its meta tag.
        write(path, day_page("Berlin", n, blocks), content_type="text/html" if n == 3 else LATIN1)


def unavailable():
    """A city whose every page is the site's apology: not one value to read."""
    text = ("<html><head><title>wetter.com</title></head><body><p>Diese Seite ist "
            "vor\u00fcbergehend nicht verf\u00fcgbar.</p></body></html>\n")
    for n in range(1, 8):
        write(f";city=DE0000000;day={n};land=DE/vorhersage", text)


def searches():
    for query, place, code in [("Berlin", "Berlin, Deutschland", "DE0001020"),
                               ("München", "München, Bayern, Deutschland", "DE0003456")]:
        write(f";land=DE/suche?search={query}",
              f"<html>\n<head>{META}\n<title>Wettervorhersage - {place} - wetter.com</title>\n"
              f"</head>\n<body>\n<h1>{place.split(',')[0]}</h1>\n"
              f"<a href=\"/;city={code};day=1;land=DE/vorhersage\">Heute</a>\n</body>\n</html>\n")
    rows = [("DE0002989", "Frankfurt am Main (Hessen)  "), ("DE0002990", "Frankfurt (Oder)"),
            ("DE 1/x", "Frankfurt kaputt"), ("DE0002991", "Frankfurt-Höchst")]
    links = "".join(f"<a href=\"/;city={code};land=DE/vorhersage\">{name}\r\n</a><br/>\r\n"
                    for code, name in rows)
    write(";land=DE/suche?search=Frankfurt",
          "<html>\r\n<head><title>Suche - wetter.com</title></head>\r\n<body>\r\n"
          f"<h2>Suchergebnise</h2>\r\n{links}<div class=\"adbox\">\r\n"
          "<a href=\"/;city=DE9999999;land=DE/vorhersage\">Werbung\r\n</a></div>\r\n"
          "</body>\r\n</html>\r\n", encoding="utf-8", content_type="text/html")
    write(";land=DE/suche?search=Atlantis",
          "<html><head><title>Suche - wetter.com</title></head><body><p>Es wurde kein passender "
          "Ort zu Ihrer Suche gefunden.</p></body></html>\n")


if __name__ == "__main__":
    berlin()
    unavailable()
    searches()
