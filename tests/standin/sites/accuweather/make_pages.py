#!/usr/bin/env python3
"""Writes the stand-in AccuWeather mobile site: a search page per query and, per place, the 7
daily and 20 hourly pages at their request paths. The pages are our own: plain markup holding
the markers the plug-in reads, and values chosen so that tests can predict every field.

Run from this folder; the output is committed beside it (m/...)."""

import os

HOURS = [5, 11, 17, 23]


def detail_page(place, day, icon, temp, wind, uv, sunrise, sunset, padding=0, cut=False):
    head = f"""<!DOCTYPE html>
<html>
<head><title>{place} - Day {day + 1} - Stand-in Weather</title></head>
<body>
<div class="hdr"><a href="/m/Default.aspx">Home</a> &gt; {place}</div>
"""
    # A long page: filler ahead of the sun times pushes them past the kept head of the page.
    body = f"""<div id="ctl00_Date">Day {day + 1}</div>
<div class="icon"><img src="/m/images/icons/{icon}.png" alt=""></div>
<div class="row"><b>High</b>: {temp}</div>
<div class="row"><b>RealFeel</b>: {temp}</div>
<div class="row"><b>Wind</b>: {wind}</div>
<div class="row"><b>Gusts</b>: 40 km/h</div>
<div class="row"><b>Precipitation</b>: 2 mm</div>
<div class="row"><b>Rain</b>: 2 mm</div>
<div class="row"><b>Snow</b>: 0 cm</div>
<div class="row"><b>UV Index</b> <img src="/m/images/Bars/5/{uv}.png" alt=""></div>
"""
    filler = "".join(f"<p class=\"news\">Weather news item {i}: nothing to report.</p>\n"
                     for i in range(padding))
    sun = f"""<div class="sun"><span id="ctl00_Sunrise">: {sunrise}</span>
<span id="ctl00_SunsetN">: {sunset}</span></div>
<div class="nav"><a href="details{day + 2}.aspx">Next day</a></div>
</body>
</html>
"""
    if cut:
        # The connection dropped after the temperature.
        return head + body[:body.index("<div class=\"row\"><b>RealFeel")]
    return head + body + filler + sun


def hourly_page(place, hour, icon, temp, humidity, wind, uv):
    return f"""<!DOCTYPE html>
<html>
<head><title>{place} - Hourly - Stand-in Weather</title></head>
<body>
<div class="hdr"><a href="/m/Default.aspx">Home</a> &gt; {place}</div>
<div id="ctl00_Date">Hour {hour}</div>
<div class="icon"><img src="/m/images/icons/{icon}.png" alt=""></div>
<div class="row"><b>Temperature</b> <span id="ctl00_lT">{temp}</span></div>
<div class="row"><b>RealFeel</b>: {temp}</div>
<div class="row"><b>Humidity</b>: {humidity}%</div>
<div class="row"><b>Wind</b>: {wind}</div>
<div class="row"><b>Dew Point</b>: 2</div>
<div class="row"><b>Visibility</b>: 10 km</div>
<div class="row"><b>Cloud Cover</b>: 50%</div>
<div class="row"><b>UV Index</b>: {uv}</div>
<div class="nav"><a href="hourly.aspx?hour={hour + 6}">Later</a></div>
</body>
</html>
"""


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


DETAIL_ICONS = [1, 2, 3, 6, 12, 15, 18]
DETAIL_WINDS = ["NNW 15 km/h", "SW 10 km/h", "N 5 km/h", "E 20 km/h", "SE 8 km/h",
                "WSW 30 km/h", "ESE 12 km/h"]
DETAIL_UV = [3, 4, 2, 1, 5, 6, 2]
HOURLY_ICONS = [7, 2, 15, 33]
HOURLY_WINDS = ["N 4 km/h", "NE 8 km/h", "SW 10 km/h", "NNW 15 km/h"]
HOURLY_UV = [0, 3, 1, 0]


def place(path, name, celsius=True, missing=(), cut=(), long=()):
    base = f"m/en-us/{path}"
    for d in range(7):
        if f"details{d + 1}" in missing:
            continue
        if celsius:
            temp = f"{12 + d}°C"
            wind = DETAIL_WINDS[d]
        else:
            temp = "-4°F" if d == 1 else f"{77 + d}°F"
            wind = DETAIL_WINDS[d].replace("km/h", "mph")
        write(f"{base}/details{d + 1}.aspx",
              detail_page(name, d, DETAIL_ICONS[d], temp, wind, DETAIL_UV[d],
                          f"6:{40 - d:02d} AM", f"6:{50 + d:02d} PM",
                          padding=120 if f"details{d + 1}" in long else 0,
                          cut=f"details{d + 1}" in cut))
    for k in range(20):
        day, p = divmod(k, 4)
        hour = day * 24 + HOURS[p]
        if f"hour={hour}" in missing:
            continue
        if celsius:
            temp = f"{[3, 8, 10, 5][p] + day}°C"
            wind = HOURLY_WINDS[p]
        else:
            temp = "-4°F" if k == 1 else f"{[41, 50, 59, 45][p] + day}°F"
            wind = HOURLY_WINDS[p].replace("km/h", "mph")
        write(f"{base}/hourly.aspx?hour={hour}",
              hourly_page(name, hour, HOURLY_ICONS[p], temp, 60 + k, wind, HOURLY_UV[p]))


def search(query_in_path, entries):
    items = "".join(f"<li><a href=\"{link}/Quick-Look.aspx\">{text}</a></li>\n"
                    for link, text in entries)
    write(f"m/MultipleLocations.aspx?loc={query_in_path}", f"""<!DOCTYPE html>
<html>
<head><title>Locations - Stand-in Weather</title></head>
<body>
<div class="hdr"><a href="/m/Default.aspx">Home</a></div>
<p>Choose a location:</p>
<ul>
{items}</ul>
<div class="nav"><a href="/m/Search.aspx">Search again</a></div>
</body>
</html>
""")


place("fr/paris/623", "Paris, France")
place("fr/lyon/609", "Lyon, France", missing=("details4",))
place("fr/nice/135", "Nice, France", missing=("hour=119",))
place("us/new-york-ny/349727", "New York, NY", celsius=False)
place("no/bergen/254", "Bergen, Norway", cut=("details2",), long=("details3",))

search("Paris", [("en-us/fr/paris/623", "Paris, France"),
                 ("en-us/us/paris-tx/75460", "Paris, TX, US"),
                 ("en-us/ca/paris/n3l", "Paris, ON, CA")])
search("New York", [("en-us/us/new-york-ny/349727", "New York, NY")])
search("Nowhere", [])
