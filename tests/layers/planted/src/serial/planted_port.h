#pragma once

// Reaches up from the ports to the settings file: the check must name this include.
#include "config/dunmere_ini.h"
#include "serial/serial_port.h"
