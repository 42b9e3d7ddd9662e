#pragma once

namespace telvar {

// The last wizard page. It keeps no settings; saving and writing into the modem are its
// operations.
class CWriteConfig {};

}  // namespace telvar
