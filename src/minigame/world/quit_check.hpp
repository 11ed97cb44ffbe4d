#pragma once
// A frame ends the game on a quit request (the window's close, Ctrl+C, SIGTERM). Loops of the engine
// that can run long on big data, such as spawning the whole deck of a fine grid, look for one too,
// so the game ends within a second whatever it is doing.

// Ends the program as a frame would when a quit request is waiting; looks at most every 100 ms of
// real time, so a loop may call it on every turn.
void EndIfQuitRequested();
