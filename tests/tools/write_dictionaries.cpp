// Writes the dictionaries for the managed tests, which cannot build one, into the working folder.

#include "tests/support/product_dictionary.h"

int main() {
  using namespace tervane;
  CZbDdz numbers, texts;
  test::defineProducts(numbers);
  test::defineProducts(texts, db::kVersionZb4, 0);
  numbers.writeDdzFile(WIDE("numbers.ddz"));
  texts.writeDdzFile(WIDE("texts.ddz"));
}
