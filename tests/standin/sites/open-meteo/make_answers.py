#!/usr/bin/env python3
"""Writes the stand-in Open-Meteo site: the forecast template and the place-search answers.

The forecast answer is a template (see standin_server.py): its dates follow the request's
start_date and its utc_offset_seconds the requested zone, as the service's answers do. The
weather is a made-up Berlin winter week, one kind of weather a day.
"""
import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))

# Per day: WMO code by hour-of-day function, cloud cover, base temperature.
DAYS = [
    (lambda h: 3, 95, 2.0),                        # overcast
    (lambda h: 61 if h < 12 else 63, 100, 4.0),    # light rain, then rain
    (lambda h: 71 if h < 12 else 73, 100, -1.0),   # light snow, then snow
    (lambda h: 45 if h < 10 else 2, 40, 0.0),      # fog in the morning
    (lambda h: 95 if 16 <= h < 20 else 3, 85, 6.0),  # thunderstorm in the evening
    (lambda h: 0, 5, -3.0),                        # clear
    (lambda h: 2, 35, 1.0),                        # partly cloudy
    (lambda h: 1, 15, 0.5),
]


def forecast():
    hourly = {k: [] for k in ("time", "temperature_2m", "relative_humidity_2m", "weather_code",
                              "cloud_cover", "pressure_msl", "wind_speed_10m",
                              "wind_direction_10m", "uv_index")}
    for d, (code, cover, base) in enumerate(DAYS):
        for h in range(24):
            hourly["time"].append("@start_date+%d@T%02d:00" % (d, h))
            hourly["temperature_2m"].append(round(base + 3 * math.sin((h - 9) / 24 * 2 * math.pi), 1))
            hourly["relative_humidity_2m"].append(70 + (h * 7 + d * 5) % 25)
            hourly["weather_code"].append(code(h))
            hourly["cloud_cover"].append(cover)
            hourly["pressure_msl"].append(round(1012 + 6 * math.cos((d * 24 + h) / 40), 1))
            hourly["wind_speed_10m"].append(round(1.5 + (d * 24 + h) % 9 * 0.8, 2))
            hourly["wind_direction_10m"].append((d * 24 + h) * 15 % 360)
            hourly["uv_index"].append(round(max(0.0, 1.2 * math.sin((h - 8) / 8 * math.pi)), 2)
                                      if 8 <= h <= 16 else 0.0)
    answer = {
        "latitude": 52.52, "longitude": 13.419998, "generationtime_ms": 0.31,
        "utc_offset_seconds": "@offset@", "timezone": "Europe/Berlin",
        "timezone_abbreviation": "CET", "elevation": 74.0,
        "hourly_units": {"time": "iso8601", "temperature_2m": "°C", "relative_humidity_2m": "%",
                         "weather_code": "wmo code", "cloud_cover": "%", "pressure_msl": "hPa",
                         "wind_speed_10m": "m/s", "wind_direction_10m": "°", "uv_index": ""},
        "hourly": hourly,
        "daily_units": {"time": "iso8601", "sunrise": "iso8601", "sunset": "iso8601"},
        "daily": {"time": ["@start_date+%d@" % d for d in range(8)],
                  "sunrise": ["@start_date+%d@T08:1%d" % (d, d) for d in range(8)],
                  "sunset": ["@start_date+%d@T15:5%d" % (d, d) for d in range(8)]},
    }
    # The offset is a number in the answer: drop the quotes around its token.
    return json.dumps(answer, ensure_ascii=False).replace('"@offset@"', "@offset@")


def place(name, lat, lon, elevation, zone, country, admin1, admin2=None, **extra):
    entry = {"id": int(abs(lat * 100000)), "name": name, "latitude": lat,
             "longitude": lon, "elevation": elevation, "feature_code": "PPL",
             "timezone": zone, "country": country, "admin1": admin1}
    if admin2:
        entry["admin2"] = admin2
    entry.update(extra)
    return entry


SEARCHES = {
    "Berlin": [
        place("Berlin", 52.52437, 13.41053, 74.0, "Europe/Berlin", "Germany", "Land Berlin",
              country_code="DE", population=3426354),
        place("Berlin", 44.46867, -71.18508, 311.0, "America/New_York", "United States",
              "New Hampshire", "Coos"),
        place("Berlin", 39.791, -74.929, 43.0, "America/New_York", "United States",
              "New Jersey", "Camden"),
    ],
    "Zürich": [
        place("Zürich", 47.36667, 8.55, 429.0, "Europe/Zurich", "Switzerland", "Zurich",
              "Bezirk Zürich"),
    ],
    "Springfield": [
        place("Springfield", 39.80172, -89.64371, 182.0, "America/Chicago", "United States",
              "Illinois", "Sangamon"),
        place("Springfield", 39.9, -89.5, 190.0, "America/Chicago", "United States",
              "Illinois"),
    ],
}


def write(path, text):
    full = os.path.join(HERE, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    write("v1/forecast", forecast())
    write("v1/forecast.headers",
          "Content-Type: application/json; charset=utf-8\nX-Standin-Dates: 1\n")
    for name, results in SEARCHES.items():
        base = "v1/search?name=%s&count=10&language=en&format=json" % name
        write(base, json.dumps({"results": results, "generationtime_ms": 0.7},
                               ensure_ascii=False))
        write(base + ".headers", "Content-Type: application/json; charset=utf-8\n")
    # A name the service does not know: no "results" at all.
    base = "v1/search?name=Nowhere&count=10&language=en&format=json"
    write(base, json.dumps({"generationtime_ms": 0.4}))
    write(base + ".headers", "Content-Type: application/json; charset=utf-8\n")


if __name__ == "__main__":
    main()
