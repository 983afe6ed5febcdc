#!/usr/bin/env python3
"""Writes the stand-in MET Norway site: a locationforecast 2.0 compact answer and a sunrise 3.0
answer, both templates whose dates follow the request (see standin_server.py).

The forecast starts at midnight UTC yesterday: hourly steps for four days, then 6-hourly steps
to ten days, as the service thins out its series. The place is Reykjavik, whose clock is UTC all
year, so the sun times are fixed on the local clock too.
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))

# Symbol of each day (counted from today; yesterday is -1).
SYMBOLS = {
    -1: "cloudy", 0: "cloudy", 1: "lightrain", 2: "heavysnow", 3: "fog",
    4: "rainandthunder", 5: "clearsky_day", 6: "partlycloudy_night", 7: "fair_day",
    8: "lightsleet", 9: "cloudy",
}


def step(day, hour, hours):
    symbol = SYMBOLS[day]
    details = {
        "air_pressure_at_sea_level": 1008.4 + day,
        "air_temperature": round(-2.0 + day + (hour - 12) / 6.0, 1),
        "cloud_area_fraction": 92.0 if symbol not in ("clearsky_day", "fair_day") else 4.0,
        "relative_humidity": 81.3,
        "wind_from_direction": 225.0,
        "wind_speed": 6.2,
    }
    data = {"instant": {"details": details}}
    key = "next_1_hours" if hours == 1 else "next_6_hours"
    data[key] = {"summary": {"symbol_code": symbol}, "details": {"precipitation_amount": 0.4}}
    if hours == 1:
        data["next_6_hours"] = {"summary": {"symbol_code": symbol},
                                "details": {"precipitation_amount": 1.2}}
    return {"time": "@today%+d@T%02d:00:00Z" % (day, hour), "data": data}


def forecast():
    series = [step(day, hour, 1) for day in range(-1, 3) for hour in range(24)]
    series += [step(day, hour, 6) for day in range(3, 10) for hour in (0, 6, 12, 18)]
    return {
        "type": "Feature",
        "geometry": {"type": "Point", "coordinates": [-21.8954, 64.1355, 20]},
        "properties": {
            "meta": {"updated_at": "@today-1@T23:12:40Z",
                     "units": {"air_pressure_at_sea_level": "hPa", "air_temperature": "celsius",
                               "cloud_area_fraction": "%", "relative_humidity": "%",
                               "wind_from_direction": "degrees", "wind_speed": "m/s"}},
            "timeseries": series,
        },
    }


def sun():
    return {
        "copyright": "MET Norway", "licenseURL": "https://api.met.no/license_data.html",
        "type": "Feature",
        "geometry": {"type": "Point", "coordinates": [-21.8954, 64.1355]},
        "when": {"interval": ["@date@T00:00:00Z", "@date+1@T00:00:00Z"]},
        "properties": {
            "body": "Sun",
            "sunrise": {"time": "@date@T11:18+00:00", "azimuth": 146.2},
            "sunset": {"time": "@date@T15:31+00:00", "azimuth": 213.9},
            "solarnoon": {"time": "@date@T13:24+00:00", "disc_centre_elevation": 2.3,
                          "visible": True},
            "solarmidnight": {"time": "@date@T01:24+00:00", "disc_centre_elevation": -49.1,
                              "visible": False},
        },
    }


def write(path, text):
    full = os.path.join(HERE, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    base = "weatherapi/locationforecast/2.0/compact"
    write(base, json.dumps(forecast()))
    write(base + ".headers", "Content-Type: application/json\nX-Standin-Dates: 1\n"
          "X-Standin-Gzip: 1\nExpires: Thu, 01 Jan 2099 00:00:00 GMT\n"
          "Last-Modified: Sat, 12 Dec 2026 23:12:40 GMT\n")
    write("weatherapi/sunrise/3.0/sun", json.dumps(sun()))
    write("weatherapi/sunrise/3.0/sun.headers", "Content-Type: application/json\n"
          "X-Standin-Dates: 1\n")


if __name__ == "__main__":
    main()
