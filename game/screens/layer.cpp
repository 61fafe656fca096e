// The game screens' library. This file keeps the library buildable until the first screen's source
// file arrives, which replaces it.
