// Emscripten's OpenAL ships al.h and alc.h only. Its Web Audio backend takes float samples
// and answers the device's connected state; these are the two extension values the game
// asks it for, by their registered numbers.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#ifndef AL_FORMAT_MONO_FLOAT32
#define AL_FORMAT_MONO_FLOAT32 0x10010
#endif
#ifndef ALC_CONNECTED
#define ALC_CONNECTED 0x313
#endif
