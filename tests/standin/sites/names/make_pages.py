#!/usr/bin/env python3
"""Writes the stand-in place-names service: search answers at /search.html?q=<query>, in UTF-8,
with the markers the MeteoNova plug-in reads (a "records found for" line, then a table of rows
with a map link, the coordinates and the country and region).

Run from this folder; the output is committed beside it."""

import os


def row(name, latitude, longitude, country, region):
    return f"""<tr><td><a href="/maps/google_{latitude}_{longitude}.html">{name}</a></td>
<td><a href="/{name.lower()}.html">{name}</a><br><span class="latitude">{latitude}</span> <span class="longitude">{longitude}</span></td>
<td><a href="/countries/{country.lower()}.html">{country}</a>, {region}</td></tr>
"""


def answer(query, rows, count=None):
    body = "".join(row(*r) for r in rows)
    return f"""<html>
<head><title>Search: {query}</title></head>
<body>
<p>{count if count is not None else len(rows)} records found for "{query}"</p>
<table class="restable">
<tr><th>Name</th><th>Place</th><th>Country</th></tr>
{body}</table>
<p>Nearby: <a href="/maps/google_0_0.html">World map</a> <span class="latitude">0</span><span class="longitude">0</span> <a href="/about.html">About</a></p>
</body>
</html>
"""


def write(query, text):
    with open(f"search.html?q={query}", "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


write("Moscow", answer("Moscow", [
    ("Moscow", "55.75", "37.62", "Russia", "Moscow"),
    ("Moscow", "55.75", "37.62", "Russia", "Moscow"),           # listed twice by the service
    ("Moscow", "46.73", "-117.00", "United States", "Idaho"),
    ("Moscow", "55.1&x=1", "37.0", "Russia", "Tver"),            # not a coordinate
    ("Moscow", "41.34", "-75.52", "United States", "Pennsylvania"),
]))
write("Москва", answer("Москва", [("Москва", "55.75", "37.62", "Россия", "Москва")]))
write("Springfield", answer("Springfield", [
    ("Springfield", f"{30 + i}.5", f"-{80 + i}.25", "United States", f"State {i + 1}")
    for i in range(12)]))
write("Atlantis", """<html><body><p>We have found no places with the name "Atlantis".</p>
<table><tr><td>0 records found for "Atlantis"</td></tr></table></body></html>
""")
