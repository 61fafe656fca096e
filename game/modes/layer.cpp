// The game modes' part of the game library. This file keeps the folder buildable until the first
// source file of the modes arrives, which replaces it.
