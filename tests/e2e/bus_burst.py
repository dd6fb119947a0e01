#!/usr/bin/python3
"""Sends a burst of MPRIS calls to the player on the session bus at a steady rate, without
waiting for their answers, and asks for the player's Identity every 50 calls meanwhile.
Prints the longest time an Identity took, in milliseconds.

  bus_burst.py METHOD COUNT RATE
"""
import sys
import time

import dbus
import dbus.lowlevel

SERVICE = "org.mpris.MediaPlayer2.tamboro"
PATH = "/org/mpris/MediaPlayer2"


def main():
    method, count, rate = sys.argv[1], int(sys.argv[2]), float(sys.argv[3])
    bus = dbus.SessionBus()
    player = bus.get_object(SERVICE, PATH)
    properties = dbus.Interface(player, "org.freedesktop.DBus.Properties")
    longest = 0.0
    start = time.monotonic()
    for n in range(count):
        call = dbus.lowlevel.MethodCallMessage(SERVICE, PATH, "org.mpris.MediaPlayer2.Player", method)
        bus.send_message(call)
        if n % 50 == 0:
            asked = time.monotonic()
            properties.Get("org.mpris.MediaPlayer2", "Identity", timeout=30)
            longest = max(longest, time.monotonic() - asked)
        time.sleep(max(0.0, start + (n + 1) / rate - time.monotonic()))
    # The bus may drop what a client sent just before it left; an answer to a last question
    # shows that every call before it was taken.
    properties.Get("org.mpris.MediaPlayer2", "Identity", timeout=30)
    print(round(longest * 1000))


if __name__ == "__main__":
    main()
