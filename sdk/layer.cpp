// The SDK services' library. This file keeps the library buildable until the first SDK source file
// arrives, which replaces it.
