#pragma once
// The room whose saved records the room_state target reads back, and whose
// records MakeSeeds writes: objects with children, an effector, an item list,
// and pockets nested two deep.
inline const char* const kFuzzStateRoom = R"(<room><Common name="hall" hint_on_show="welcome"/>
<Objects>
  <object id="door" x="10" y="10" w="40" h="40" checkonlybounds="1" pocket="box" effector="wobble"/>
  <object id="chest" x="60" y="10" w="40" h="40" checkonlybounds="1" tools="key" moveable="1">
    <object id="lock" x="70" y="20" w="10" h="10" checkonlybounds="1" tool="key"/>
  </object>
</Objects>
<effector name="wobble"><key id="x" time="0" value="0"/><key id="x" time="1" value="4"/></effector>
<lists><list><item name="a"/></list></lists>
<pockets>
  <pocket name="box" canshowbackhint="1">
    <object id="panel" x="100" y="100" w="200" h="150" checkonlybounds="1"/>
    <object id="lid" x="120" y="120" w="20" h="20" checkonlybounds="1" pocket="inner"/>
    <pocket name="inner"><object id="gem" x="150" y="150" w="30" h="30" checkonlybounds="1"/></pocket>
  </pocket>
  <pocket name="shelf"/>
</pockets></room>)";
