#!/usr/bin/env python3
"""Writes the stand-in Intellicast site: search answers and, per place, the extended forecast
page and the hourly pages of today, tomorrow and the day after at their request paths. The
pages are our own: plain markup holding the markers the plug-in reads, with values chosen so
that tests can predict every field.

Run from this folder; the output is committed beside it (Local/...)."""

import os

LIST_TITLE = "Intellicast -  Local Weather Forecast, Reports and Maps"


def write(path, text):
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def page(title, body):
    return f"""<!DOCTYPE html>
<html>
<head><title>{title}</title></head>
<body>
<div class="masthead"><a href="/">Home</a> | <a href="/Local/Default.aspx">Local</a></div>
{body}
<div class="footer"><a href="/Local/Weather.aspx?location=USNY0996">New York, NY</a></div>
</body>
</html>
"""


# Eight days from the 31st: the first is yesterday's when the run is on the 1st of a month.
HEADINGS = ["Sat 31", "Sun 1", "Mon 2", "Tue 3", "Wed 4", "Thu 5", "Fri 6", "Sat 7"]
CONDITIONS = ["Sunny", "Partly Cloudy", "Light Rain", "Thunderstorms", "Scattered Showers",
              "Heavy Rain", "Snow Showers", "Mostly Cloudy"]
HIGHS = [10, 11, 12, 13, 14, -3, 15, 16]
UV = [1, 2, 3, 4, 5, 6, 0, 11]
P2 = [0, 10, 20, 70, 20, 80, 60, 10]
P3 = [0, 0, 40, 0, 0, 10, 35, 0]
CLOUDS = [10, 25, 100, 101, 50, 75, 24, 74]
WIND_KMH = [18, 0, 36, 10, 5, 50, 7, 100]
COMPASS = ["NE", "CAL", "SW", "NNW", "E", "ESE", "W", "N"]


def extended_block(i):
    return f"""<div id="extended" class="day">
<h3><strong>{HEADINGS[i]}</strong><br />{CONDITIONS[i]}</h3>
<p class="temps"><span class="Hi">{HIGHS[i]}&deg;C</span> <span class="Lo">{HIGHS[i] - 8}&deg;C</span></p>
<ul>
<li><strong>Sunrise:</strong> 6:4{i} AM</li>
<li><strong>Sunset:</strong> 4:1{i} PM</li>
<li><strong>UV Index:</strong> {UV[i]}  (Moderate)</li>
<li><strong>Humidity:</strong> {50 + 5 * i}%</li>
<li><strong>Chance of Precip:</strong> {P2[i]}%</li>
<li><strong>Chance of Snow:</strong> {P3[i]}%</li>
<li><strong>Cloud Coverage:</strong> {CLOUDS[i]}%</li>
<li><strong>Wind:</strong> ({WIND_KMH[i]} Km/h) 45&deg;  ({COMPASS[i]})</li>
</ul>
</div>
"""


def forecast_page(place, blocks):
    body = "<h1>Extended Forecast</h1>\n" + "".join(blocks)
    return page(f"Intellicast - {place} Extended Forecast", body)


def hourly_row(hour, temp, uv, humidity, p2, p3, clouds, compass, mph, condition):
    return (f"<tr><td class=\"DateTime\">{hour}</td><td>{temp}&deg;</td><td>{temp - 2}&deg;</td>"
            f"<td>{temp - 5}&deg;</td><td>{uv}<br />Low</td><td>0.1 in</td><td>{humidity}%</td>"
            f"<td>{p2}%</td><td>{p3}%</td><td>{clouds}%</td><td>10 mi</td>"
            f"<td>{compass}<br />{mph} mph</td><td>{mph + 5} mph</td><td>{condition}</td></tr>\n")


def hourly_page(place, rows):
    body = ("<table class=\"hourly\">\n<tr><th>Time</th><th>Temp</th><th>Feels</th><th>Dew</th>"
            "<th>UV</th><th>Precip</th><th>Humidity</th><th>Precip %</th><th>Snow %</th>"
            "<th>Clouds</th><th>Visibility</th><th>Wind</th><th>Gusts</th><th>Sky</th></tr>\n"
            + "".join(rows) + "</table>\n")
    return page(f"Intellicast - {place} Hourly Forecast", body)


def boston():
    place = "Boston, MA"
    base = "Local/{}?unit=C&{}location=USMA0046"
    write(base.format("Forecast.aspx", ""),
          forecast_page(place, [extended_block(i) for i in range(8)]))
    # Today's page starts late in the morning: its 5 AM row is gone (tomorrow's page has one).
    today = [
        hourly_row("11 AM", 9, 3, 61, 10, 0, 60, "WSW", 9, "Partly Cloudy"),
        hourly_row("2 PM", 30, 9, 99, 99, 99, 99, "XYZ", 99, "Nonsense"),
        hourly_row("5 PM", 7, 1, 70, 20, 40, 80, "SSE", 20, "Light Rain"),
        hourly_row("11 PM", 4, 0, 85, 60, 0, 100, "CAL", 0, "T-Storms"),
    ]
    tomorrow = [
        hourly_row("2 AM", 30, 9, 99, 99, 99, 99, "XYZ", 99, "Nonsense"),
        hourly_row("5 AM", 2, 0, 90, 55, 31, 101, "N", 3, "Snow"),
        hourly_row("11 AM", 6, 2, 65, 0, 0, 0, "ENE", 12, "Sunny"),
        hourly_row("5 PM", 5, 1, 72, 40, 0, 30, "S", 5, "Scattered Showers"),
        hourly_row("11 PM", 3, 0, 80, 70, 0, 90, "NW", 7, "Rain/Wind"),
    ]
    next_day = [
        hourly_row("5 AM", -1, 0, 88, 0, 0, 10, "E", 1, "Clear"),
        hourly_row("11 AM", 8, 4, 55, 0, 0, 20, "SE", 2, "Sunny"),
        hourly_row("5 PM", 6, 2, 60, 30, 0, 50, "SW", 4, "Heavy Rain"),
        hourly_row("11 PM", 2, 0, 75, 10, 0, 75, "W", 6, "Showers"),
    ]
    write(base.format("Hourly.aspx", ""), hourly_page(place, today))
    write(base.format("Hourly.aspx", "day=Tomorrow&"), hourly_page(place, tomorrow))
    write(base.format("Hourly.aspx", "day=Next Day&"), hourly_page(place, next_day))


def challenge():
    """A place whose every page is the site's check for robots: not one value to read."""
    text = page("Intellicast - Security Check", "<p>Please prove you are human.</p>\n")
    base = "Local/{}?unit=C&{}location=USXX0000"
    write(base.format("Forecast.aspx", ""), text)
    for day in ["", "day=Tomorrow&", "day=Next Day&"]:
        write(base.format("Hourly.aspx", day), text)


def searches():
    rows = [("USMA0420", "Springfield, MA"), ("USIL1130", "Springfield, IL"),
            ("US%20X", "Springfield, Nowhere"), ("USMO0787", "Springfield, MO")]
    table = "".join(f"<tr><td><a href=\"/Local/Weather.aspx?location={code}\">{name}</a></td></tr>\n"
                    for code, name in rows)
    write("Local/Default.aspx?query=Springfield",
          page(LIST_TITLE, f"<h1>Search results</h1>\n<table style=\"background-color: #E7F4FC; "
                           f"width: 100%\">\n{table}</table>\n"))
    write("Local/Default.aspx?query=Boston",
          page("Intellicast - Boston, MA Weather Forecast",
               "<h1>Boston, MA</h1>\n<a href=\"/Local/Hourly.aspx?unit=C&location=USMA0046\">"
               "Hourly</a>\n"))
    write("Local/Default.aspx?query=Atlantis",
          page(LIST_TITLE, "<p>Sorry, your search did not return any matches.</p>\n"))


if __name__ == "__main__":
    boston()
    challenge()
    searches()
