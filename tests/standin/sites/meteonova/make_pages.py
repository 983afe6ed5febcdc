#!/usr/bin/env python3
"""Writes the stand-in MeteoNova site: one forecast page per place at /frcgeo/?fi=..&la=..,
served in code page 1251 like the Russian original. The pages are our own: plain markup around
the markers the plug-in reads, with values that tests can predict from the formulas below.

Run from this folder; the output is committed beside it (frcgeo/...)."""

import os

HEADERS = "Content-Type: text/html; charset=windows-1251\n"
WINDS = ["С-В<br>5-7", "штиль", "С<br>3-5", "Ю-З<br>2-4", "В<br>6", "З<br>1-2", "С-З<br>8-10",
         "Ю<br>4-6", "Ю-В<br>0-1"]
CONDITIONS = ["ясно", "малооблачно, небольшой дождь", "облачно, дождь", "пасмурно, небольшой снег",
              "пасмурно, снег", "облачно, гроза", "малооблачно"]


def quarter_values(day, quarter):
    """pressure, temperature, humidity, wind cell and condition of one quarter of a day."""
    k = day * 4 + quarter
    return (740 + day, -5 + 2 * day + quarter, 60 + 3 * day + quarter, WINDS[k % len(WINDS)],
            CONDITIONS[k % len(CONDITIONS)])


def page(start, sunrise="7:35", sunset="16:05", day_length=True, humid=None):
    sun = f"""<div class="sun">{'Долгота дня: 8:30<br>' if day_length else ''}
Восход: {sunrise}<br>
Заход: {sunset}<br>
</div>
"""
    rows = []
    first = start
    for day in range(7):
        for quarter in range(first, 4):
            p, t, h, wind, condition = quarter_values(day, quarter)
            if humid == (day, quarter):
                h = 105
            row = (f'<tr><td class="row">arrFRC[{day}][{quarter}]=new Array({quarter},"{p}",'
                   f'"{t}","{h}","{wind}","i/{quarter}.gif","{condition}")')
            if quarter < 3:
                rows.append(row + "</td></tr>")
            else:
                # The day's summary row holds quoted numbers of its own, which the reader skips
                # by its "td4" cell.
                rows.append(row + '</tr>\n<tr><td4"><td>Итог дня ,"999","99","99","99"</td>'
                            '<td "td"></td></tr>')
        first = 0
    table = "\n".join(rows)
    return f"""<html>
<head><title>Прогноз погоды - MeteoNova</title></head>
<body>
<h1>Прогноз погоды</h1>
{sun}<script type="text/javascript">
var arrFRC = new Array();
arrFRC[0][0]=new Array(2026,12,13,{start},0);
</script>
<table class="frc">
{table}
</table>
<p>Данные обновляются каждые три часа.</p>
</body>
</html>
"""


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="cp1251", newline="\n") as f:
        f.write(text)
    with open(path + ".headers", "w", encoding="utf-8", newline="\n") as f:
        f.write(HEADERS)


write("frcgeo/?fi=55.75&la=37.62", page(2))                      # Moscow
write("frcgeo/?fi=59.94&la=30.31", page(0, "9:59", "15:54"))     # St Petersburg
write("frcgeo/?fi=55.03&la=82.92", page(3, "10:02", "17:51"))    # Novosibirsk
write("frcgeo/?fi=54.19&la=37.62", page(1, day_length=False))    # Tula: not a forecast page
write("frcgeo/?fi=55.79&la=49.12", page(1, humid=(3, 2)))         # Kazan: humidity out of range
