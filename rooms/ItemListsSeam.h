#pragma once
// Where a room gets its item lists: every "list" child of the element
// becomes one list of the room, resolved against its objects, with the room
// as its listener.
#include "app/Xml.h"

class TBaseRoom;

void ReadRoomItemLists(TBaseRoom& room, const TXmlElement* lists);
