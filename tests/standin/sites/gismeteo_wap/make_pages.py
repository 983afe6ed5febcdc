#!/usr/bin/env python3
"""Writes the stand-in GisMeteo site for mobile telephones, in code page 1251: the week page at
/gm/normal/node/prognoz_day/6/ (one page for every station and date, as the request's dates
change daily) and the search answers at /gm/normal/node/search_result/6/?like_field_sname=<q>.
The pages are our own markup around the markers the plug-in reads; values follow the formulas
below so that tests can predict them.

Run from this folder; the output is committed beside it (gm/...)."""

import os

HEADERS = "Content-Type: text/html; charset=windows-1251\n"
CLOUDS = ["ясно", "малооблачно", "облачно", "пасмурно", "туман"]
PRECIPITATION = ["", "небольшой дождь", "дождь", "небольшой снег", "снег", "гроза", "дымка"]
WINDS = ["штиль", "С", "С-В", "В", "Ю-В", "Ю", "Ю-З", "З", "С-З", "СВ"]


def block_values(day, quarter):
    """clouds, precipitation, temperature, pressure, humidity, wind and speed of a block."""
    k = quarter * 7 + day
    humidity = 5 if (day, quarter) == (3, 1) else 40 + 5 * quarter + day  # 5 is out of range
    return (CLOUDS[k % len(CLOUDS)], PRECIPITATION[k % len(PRECIPITATION)],
            -10 + day + 2 * quarter, 740 + day, humidity, WINDS[k % len(WINDS)], k % 6)


def week_page():
    blocks = []
    for quarter in range(4):
        for day in range(6, -1, -1):
            clouds, precipitation, temp, pressure, humidity, wind, speed = block_values(day, quarter)
            blocks.append(f"""<div class="b">
<div style="font-size:small"><div>{clouds}</div></div>
<div style="font-size:small">{precipitation}</div>
<span class="t">{temp:+d}</span>&deg;C
<div>Давление: <div style="display:inline;">{pressure}</div> мм</div>
<div>Влажность: <div style="display:inline;">{humidity}</div> %</div>
<div>Ветер: <strong>{wind}</strong> <div style="display:inline;">{speed}</div> м/с</div>
</div>""")
    body = "\n".join(blocks)
    return f"""<html>
<head><title>GISMETEO WAP</title></head>
<body>
<div>Прогноз погоды на неделю</div>
{body}
<div><a href="/gm/normal/">Главная</a></div>
</body>
</html>
"""


def search_page(entries, missing=False):
    if missing:
        items = "<div>В базе сайта таких городов нет</div>"
    else:
        items = "\n".join(f'<div><a href="/gm/normal/node/prognoz_day/6/?field_wmo={station}'
                          f'&field_index={station}">{name}</a></div>' for station, name in entries)
    return f"""<html>
<head><title>GISMETEO WAP: поиск</title></head>
<body>
<div>Слово поиска: <b>город</b></div>
{items}
</body>
</html>
"""


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="cp1251", newline="\n") as f:
        f.write(text)
    with open(path + ".headers", "w", encoding="utf-8", newline="\n") as f:
        f.write(HEADERS)


write("gm/normal/node/prognoz_day/6/index.html", week_page())
SEARCH = "gm/normal/node/search_result/6/?like_field_sname="
write(SEARCH + "Москва", search_page([("27612", "Москва"), ("27x12", "Москва-Сортировочная"),
                                      ("27611", "Москва (ВДНХ)")]))
write(SEARCH + "Атлантида", search_page([], missing=True))
