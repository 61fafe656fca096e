#pragma once
// The frame time that keeps going through a pause: the frame's scaled delta while the game runs;
// while it is paused (time scale below 0.1) the real time between the last two frames, capped at
// 0.1 s. The race audio's fades step by it.

float SmartRealTime();
