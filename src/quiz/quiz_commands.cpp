/*
 * Routes the Q commands: one letter picks the inline question, the choice block or, for T, a
 * second letter that picks quiz or test. Each letter is taken off the script line before the
 * handler reads its arguments there; unknown letters do nothing.
 */
#include "quiz/quiz_commands.h"

#include "quiz/choice_block.h"
#include "quiz/inline_question.h"
#include "quiz/quiz_runner.h"
#include "quiz/test_runner.h"
#include "script/chapter_loop.h"
#include "script/command_families.h"
#include "script/player.h"

namespace docenta {
namespace {

void RunQuizOrTest(Player& p) {
  switch (TakeSubLetterUpToComma(p)) {
    case 'Q':
      RunQuiz(p);
      break;
    case 'T':
      RunTest(p);
      break;
    default:
      break;
  }
}

void QuestionCommand(Player& p) {
  switch (TakeSubLetterUpToComma(p)) {
    case 'Q':
      InlineQuestion(p);
      break;
    case 'M':
      MultipleChoiceCommand(p);
      break;
    case 'T':
      RunQuizOrTest(p);
      break;
    default:
      break;
  }
}

}  // namespace

void RegisterQuizCommands(Player& p) { RegisterFamily(p, 'Q', QuestionCommand); }

}  // namespace docenta
