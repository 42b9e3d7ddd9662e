#pragma once

// Reaches down past the link to the ports and the string table: allowed, the check stays quiet.
#include "modem/exchange.h"
#include "res/string_table.h"
#include "serial/serial_port.h"
#include "telvar_version.h"
