// A map digest: what an import put into a book, in a form two books compare by. Per
// sheet its title; per topic in tree order its depth, kind, text, note text and items
// (their kind and the text they hold). Texts give each paragraph a line, tabs shown as
// "\t".
#pragma once

#include <string>

class CPlvBook;
class CPlvNeuron;

// The digest of the whole book.
std::wstring MapDigest(CPlvBook* book);
// The text of the topic's text box, paragraphs joined by "|".
std::wstring TopicText(const CPlvNeuron* topic);
