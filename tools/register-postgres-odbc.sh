#!/bin/sh
# Makes sure the "PostgreSQL Unicode" ODBC driver is registered with unixODBC (Debian's
# odbc-postgresql registers it on install; this repairs a system where it was removed from
# odbcinst.ini).
set -e
if odbcinst -q -d -n "PostgreSQL Unicode" >/dev/null 2>&1; then
    exit 0
fi
template=/usr/share/psqlodbc/odbcinst.ini.template
if [ ! -f "$template" ]; then
    echo "odbc-postgresql is not installed" >&2
    exit 1
fi
odbcinst -i -d -f "$template"
odbcinst -q -d -n "PostgreSQL Unicode" >/dev/null
