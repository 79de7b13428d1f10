#!/bin/sh
# Makes sure the SQLite3 ODBC driver is registered with unixODBC (Debian's libsqliteodbc
# registers it on install; this repairs a system where it was removed from odbcinst.ini).
set -e
if odbcinst -q -d -n SQLite3 >/dev/null 2>&1; then
    exit 0
fi
template=/usr/share/sqliteodbc/unixodbc.ini
if [ ! -f "$template" ]; then
    echo "libsqliteodbc is not installed" >&2
    exit 1
fi
odbcinst -i -d -f "$template"
odbcinst -q -d -n SQLite3 >/dev/null
