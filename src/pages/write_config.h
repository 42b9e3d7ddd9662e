#pragma once

namespace telvar {

// The last wizard page. It keeps no settings: saving and writing into the modem are its
// operations, which work on the configuration the application object gives out.
class CWriteConfig {};

}  // namespace telvar
