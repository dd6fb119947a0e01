#!/usr/bin/python3
"""The desktop's side of the GlobalShortcuts portal, for tests: owns org.freedesktop.portal.Desktop
on the session bus, answers CreateSession and BindShortcuts through Request objects, writes each
call as a JSON line to LOG, and emits Activated for an id on request (Test.Activate)."""
import json
import sys

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

NAME = "org.freedesktop.portal.Desktop"
PATH = "/org/freedesktop/portal/desktop"
IFACE = "org.freedesktop.portal.GlobalShortcuts"
LOG = sys.argv[1]


def record(entry):
    with open(LOG, "a") as out:
        out.write(json.dumps(entry) + "\n")


class Request(dbus.service.Object):
    @dbus.service.signal("org.freedesktop.portal.Request", signature="ua{sv}")
    def Response(self, response, results):
        pass


def answer(bus, sender, token, results):
    path = "/org/freedesktop/portal/desktop/request/%s/%s" % (
        sender[1:].replace(".", "_"), token)
    request = Request(bus, path)
    # After the method's reply, as a portal does.
    GLib.idle_add(lambda: (request.Response(0, results), request.remove_from_connection(), False)[2])
    return dbus.ObjectPath(path)


class Portal(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, PATH)
        self.bus = bus
        self.session = ""

    @dbus.service.method(IFACE, in_signature="a{sv}", out_signature="o", sender_keyword="sender")
    def CreateSession(self, options, sender=None):
        token = str(options["session_handle_token"])
        self.session = "/org/freedesktop/portal/desktop/session/%s/%s" % (
            sender[1:].replace(".", "_"), token)
        record({"call": "CreateSession", "session": self.session})
        return answer(self.bus, sender, str(options["handle_token"]),
                      {"session_handle": dbus.String(self.session)})

    @dbus.service.method(IFACE, in_signature="oa(sa{sv})sa{sv}", out_signature="o",
                         sender_keyword="sender")
    def BindShortcuts(self, session, shortcuts, parent, options, sender=None):
        bound = {str(i): {str(k): str(v) for k, v in p.items()} for i, p in shortcuts}
        record({"call": "BindShortcuts", "session": str(session), "shortcuts": bound})
        return answer(self.bus, sender, str(options["handle_token"]), {})

    @dbus.service.signal(IFACE, signature="osta{sv}")
    def Activated(self, session, shortcut, timestamp, options):
        pass

    @dbus.service.method("org.tamboro.test.Portal", in_signature="s")
    def Activate(self, shortcut):
        self.Activated(dbus.ObjectPath(self.session), shortcut, dbus.UInt64(0),
                       dbus.Dictionary({}, signature="sv"))

    @dbus.service.method("org.freedesktop.DBus.Properties", in_signature="ss", out_signature="v")
    def Get(self, interface, prop):
        if interface == IFACE and prop == "version":
            return dbus.UInt32(1)
        raise dbus.exceptions.DBusException("no such property",
                                            name="org.freedesktop.DBus.Error.UnknownProperty")


DBusGMainLoop(set_as_default=True)
bus = dbus.SessionBus()
portal = Portal(bus)
bus.request_name(NAME, dbus.bus.NAME_FLAG_DO_NOT_QUEUE)
GLib.MainLoop().run()
