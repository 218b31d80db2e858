#include "characters/character_source.h"
