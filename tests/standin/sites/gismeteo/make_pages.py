#!/usr/bin/env python3
"""Writes the stand-in GisMeteo site in code page 1251: the weekly page of each place at
/city/weekly/<code> and the search answers at /city?gis20100317000001386=<query>&searchQueryData=.
The pages are our own markup around the markers the plug-in reads; the values follow the
formulas below so that tests can predict them.

Run from this folder; the output is committed beside it."""

import os

HEADERS = "Content-Type: text/html; charset=windows-1251\n"
CONDITIONS = ["Ясно", "Малооблачно, небольшой дождь", "Облачно, дождь, гроза",
              "Пасмурно, небольшой снег", "Пасмурно, снег", "Малооблачно, дымка", "Облачно"]
PICTURES = ["0", "1", "2", "3", "4", "5", "6", "7", "8", "10"]
NAMES = ["Ночь", "Утро", "День", "Вечер"]


def block_values(day, block):
    """condition, temperature, pressure, wind picture number, speed and humidity of a block."""
    k = day * 4 + block
    return (CONDITIONS[k % len(CONDITIONS)], -8 + day + 3 * block, 745 + day,
            PICTURES[k % len(PICTURES)], 1 + k % 5, 5 + 10 * block + day)


def weekly(place, water="+4", sunrise="7:35", sunset="16:05", with_water=True):
    blocks = []
    for day in range(7):
        blocks.append(f'<tr class="day"><th colspan="6">День {day + 1}</th></tr>')
        for block in range(4):
            condition, temp, pressure, picture, speed, humidity = block_values(day, block)
            blocks.append(
                f'<tr class="lines ccc"><td class="c1">{NAMES[block]}</td>'
                f'<td class="c2"><img src="/i/cl/d{day}b{block}.png"><span>{condition}</span></td>'
                f'<td class="c3">{temp:+d}&deg;</td><td class="c4">{pressure}</td>'
                f'<td class="c5"><img src="/i/wind/{picture}.gif">{speed} м/с</td>'
                f'<td class="c6">{humidity}</td></tr>')
    water_line = (f'<div class="water"><a href="/water/">Температура воды</a>{water}&deg;C</div>'
                  if with_water else '<div class="note">Доступ временно ограничен</div>')
    rows = "\n".join(blocks)
    return f"""<html>
<head><title>GISMETEO: Погода по г. {place}</title></head>
<body>
<h1>Погода на неделю: {place}</h1>
{water_line}
<div class="sun"><b>Восход</b> <i>{sunrise}</i> <b>Заход</b> <i>{sunset}</i></div>
<table class="weekly">
{rows}
</table>
</body>
</html>
"""


def search_list(entries):
    items = "\n".join(f'<li><a href="/city/daily/{code}/"><span>{name}</span></a></li>'
                      for code, name in entries)
    return f"""<html>
<head><title>GISMETEO: Поиск</title></head>
<body>
<h3>Населённые пункты</h3>
<ul>
{items}
</ul>
<div class="M123">
<p>Популярные: <a href="/city/daily/27612/"><span><b>Популярный</b></span></a></p>
</div>
</body>
</html>
"""


def one_place(name, code):
    return f"""<html>
<head><title>GISMETEO: {name}</title></head>
<body>
<h2>Прогноз погоды на 1-3 дня по г. {name} <small>(Россия)</small></h2>
<p><a href="/city/daily/{code}/">Сегодня</a> <a href="/city/weekly/{code}/">Неделя</a></p>
</body>
</html>
"""


def write(path, text):
    if os.path.dirname(path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="cp1251", newline="\n") as f:
        f.write(text)
    with open(path + ".headers", "w", encoding="utf-8", newline="\n") as f:
        f.write(HEADERS)


def search(query, text):
    write(f"city?gis20100317000001386={query}&searchQueryData=", text)


write("city/weekly/4368", weekly("Москва"))
write("city/weekly/5233", weekly("Сочи", water="0", sunrise="6:58", sunset="17:01"))
write("city/weekly/4862", weekly("Хабаровск", with_water=False))

search("Москва", search_list([
    ("4368", "<b>Москва</b>, Россия"),
    ("11922", "<b>Москва</b>, Idaho, Columbia"),
    ("bad code", "<b>Москва</b>, Тверская обл."),
    ("12600", "<b>Москва</b>, Кировская обл."),
]))
search("Сочи", one_place("Сочи", "5233"))
search("Атлантида", search_list([]))
