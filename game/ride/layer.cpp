// The ride core's part of the game library. This file keeps the folder buildable until the ride
// core's first source file arrives, which replaces it.
