// The UI animation kit's library. This file keeps the library buildable until the kit's first
// source file arrives, which replaces it.
