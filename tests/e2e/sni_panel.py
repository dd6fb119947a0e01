#!/usr/bin/env python3
"""A small status notifier panel for the tests: the desktop's side of the protocol.

  sni_panel.py serve [--no-host]   a watcher (org.kde.StatusNotifierWatcher) with a host
                                   registered, until killed; --no-host: a watcher alone
  sni_panel.py items               the registered items, one a line
  sni_panel.py menu [ID]           the item's exported menu below ID (0: all), one item a
                                   line: depth, id, label, enabled, toggle state, submenu
  sni_panel.py click LABEL         Event(id, "clicked") on the first item with that label
  sni_panel.py call METHOD [ARGS]  Activate, SecondaryActivate, ContextMenu (x y) or
                                   Scroll (delta orientation) on the item
  sni_panel.py prop NAME           a property of the item; ToolTip prints title|text
"""
import os
import sys

import dbus
import dbus.service

WATCHER = "org.kde.StatusNotifierWatcher"
WATCHER_PATH = "/StatusNotifierWatcher"
ITEM = "org.kde.StatusNotifierItem"
MENU = "com.canonical.dbusmenu"
PROPS = "org.freedesktop.DBus.Properties"


class Watcher(dbus.service.Object):
    def __init__(self, bus, host):
        self.bus = bus
        self.items = []
        self.host = host
        super().__init__(dbus.service.BusName(WATCHER, bus), WATCHER_PATH)
        bus.add_signal_receiver(self.owner_changed, "NameOwnerChanged", "org.freedesktop.DBus")

    def owner_changed(self, name, old, new):
        if new:
            return
        for item in [i for i in self.items if i.split("/", 1)[0] == name]:
            self.items.remove(item)
            self.StatusNotifierItemUnregistered(item)

    @dbus.service.method(WATCHER, in_signature="s", sender_keyword="sender")
    def RegisterStatusNotifierItem(self, service, sender=None):
        # A path names an object of the caller; anything else is a bus name.
        item = sender + service if service.startswith("/") else service + "/StatusNotifierItem"
        if item not in self.items:
            self.items.append(item)
            self.StatusNotifierItemRegistered(item)

    @dbus.service.method(WATCHER, in_signature="s")
    def RegisterStatusNotifierHost(self, service):
        self.host = True
        self.StatusNotifierHostRegistered()

    @dbus.service.signal(WATCHER, signature="s")
    def StatusNotifierItemRegistered(self, item):
        pass

    @dbus.service.signal(WATCHER, signature="s")
    def StatusNotifierItemUnregistered(self, item):
        pass

    @dbus.service.signal(WATCHER, signature="")
    def StatusNotifierHostRegistered(self):
        pass

    def properties(self):
        return {
            "RegisteredStatusNotifierItems": dbus.Array(self.items, signature="s"),
            "IsStatusNotifierHostRegistered": dbus.Boolean(self.host),
            "ProtocolVersion": dbus.Int32(0),
        }

    @dbus.service.method(PROPS, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        return self.properties()[name]

    @dbus.service.method(PROPS, in_signature="s", out_signature="a{sv}")
    def GetAll(self, interface):
        return self.properties()


def serve(host):
    from dbus.mainloop.glib import DBusGMainLoop
    from gi.repository import GLib

    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    watcher = Watcher(bus, False)
    if host:
        dbus.service.BusName("org.kde.StatusNotifierHost-%d" % os.getpid(), bus)
        watcher.RegisterStatusNotifierHost("org.kde.StatusNotifierHost-%d" % os.getpid())
    print("ready", flush=True)
    GLib.MainLoop().run()


def item_object(bus):
    watcher = bus.get_object(WATCHER, WATCHER_PATH)
    items = watcher.Get(WATCHER, "RegisteredStatusNotifierItems", dbus_interface=PROPS)
    if not items:
        sys.exit("no item registered")
    service, path = items[0].split("/", 1)
    return bus.get_object(service, "/" + path), service


def menu_object(bus):
    item, service = item_object(bus)
    path = item.Get(ITEM, "Menu", dbus_interface=PROPS)
    return dbus.Interface(bus.get_object(service, path), MENU)


def print_layout(node, depth=0):
    ident, props, children = node
    label = props.get("label", "-" if props.get("type") == "separator" else "")
    print("%d\t%d\t%s\t%s\t%s\t%s" % (
        depth, ident, label, "enabled" if props.get("enabled", True) else "disabled",
        props.get("toggle-state", ""), props.get("children-display", "")))
    for child in children:
        print_layout(child, depth + 1)


def find(node, label):
    ident, props, children = node
    if props.get("label") == label:
        return ident
    for child in children:
        found = find(child, label)
        if found is not None:
            return found
    return None


def main():
    command = sys.argv[1] if len(sys.argv) > 1 else ""
    if command == "serve":
        serve("--no-host" not in sys.argv)
        return
    bus = dbus.SessionBus()
    if command == "items":
        watcher = bus.get_object(WATCHER, WATCHER_PATH)
        for item in watcher.Get(WATCHER, "RegisteredStatusNotifierItems", dbus_interface=PROPS):
            print(item)
    elif command == "menu":
        parent = int(sys.argv[2]) if len(sys.argv) > 2 else 0
        _, layout = menu_object(bus).GetLayout(parent, -1, dbus.Array([], signature="s"))
        for child in layout[2]:
            print_layout(child)
    elif command == "click":
        menu = menu_object(bus)
        _, layout = menu.GetLayout(0, -1, dbus.Array([], signature="s"))
        ident = find(layout, sys.argv[2])
        if ident is None:
            sys.exit("no item " + sys.argv[2])
        menu.Event(ident, "clicked", dbus.Int32(0, variant_level=1), dbus.UInt32(0))
    elif command == "call":
        item, _ = item_object(bus)
        method, args = sys.argv[2], sys.argv[3:]
        if method == "Scroll":
            item.Scroll(int(args[0]), args[1], dbus_interface=ITEM)
        else:
            getattr(item, method)(*(int(a) for a in args), dbus_interface=ITEM)
    elif command == "prop":
        item, _ = item_object(bus)
        value = item.Get(ITEM, sys.argv[2], dbus_interface=PROPS)
        if sys.argv[2] == "ToolTip":
            print("%s|%s" % (value[2], value[3]))
        elif sys.argv[2] == "IconPixmap":
            print(" ".join("%dx%d" % (p[0], p[1]) for p in value))
        else:
            print(value)
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
