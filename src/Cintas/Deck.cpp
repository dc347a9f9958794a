#include "Cintas/Deck.h"

void TapePortRead() {}
