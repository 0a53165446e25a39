#include "rooms/ItemListsSeam.h"

#include "rooms/BaseRoom.h"

// Reads nothing: the room gets no item lists from any element.
void ReadRoomItemLists(TBaseRoom&, const TXmlElement*) {}
