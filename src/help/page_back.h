#pragma once
// Moving the chapter reader back to the start of the previous page.
namespace docenta {

struct Player;

// With fewer than two page markers passed nothing happens. A compiled chapter jumps by its
// page table; a text chapter is read again from its beginning to the marker before the last.
void PageBack(Player& p);

}  // namespace docenta
