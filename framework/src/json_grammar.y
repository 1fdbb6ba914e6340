/* The JSON grammar of the property protocol. The parser is the generated
   LALR table machine; its actions build the value on the context's stack:
   a container is pushed when its opening bracket is read and each member or
   element is moved into it once it is complete. */
%define api.pure full
%define api.prefix {json_}
%parse-param {JsonParseContext* context} {void* scanner}
%lex-param {void* scanner}

%code requires {
#include <cstdint>
#include <string>
#include "json_parse_context.h"
}

%code {
#include <cstdio>
int json_lex(JSON_STYPE* value, void* scanner);
static void json_error(JsonParseContext*, void*, const char* message) {
    std::fprintf(stderr, "error: %s\n", message);
}
/* The parser's stack starts with 200 entries and may grow to 10000; deeper
   nesting is refused ("memory exhausted"), so no document can exhaust the
   memory or the call stack of whoever destroys it. */
#define YYINITDEPTH 200
#define YYMAXDEPTH 10000
}

%union {
    std::int64_t integer;
    double real;
    bool boolean;
    std::string* text;
}

%token <text> DQSTRING SQSTRING
%token <integer> INTEGER
%token <real> REAL
%token <boolean> BOOLEAN
%token NULLWORD

%%

document
    : value { context->result = context->Pop(); }
    ;

value
    : object
    | array
    | INTEGER { context->stack.emplace_back($1); }
    | REAL { context->stack.emplace_back($1); }
    | BOOLEAN { context->stack.emplace_back($1); }
    | NULLWORD { context->stack.emplace_back(); }
    | string
    ;

string
    : DQSTRING { context->stack.emplace_back(std::move(*$1)); }
    | SQSTRING { context->stack.emplace_back(std::move(*$1)); }
    ;

object
    : '{' { context->stack.emplace_back(JsonObject()); } members '}'
    ;

members
    : %empty
    | member
    | members ',' member
    ;

member
    : string ':' value {
          JsonValue value = context->Pop();
          JsonValue key = context->Pop();
          /* The first of duplicate keys stays. */
          context->stack.back().MutableObject().try_emplace(std::move(key.MutableString()), std::move(value));
      }
    ;

array
    : '[' { context->stack.emplace_back(JsonArray()); } elements ']'
    ;

elements
    : %empty
    | element
    | elements ',' element
    ;

element
    : value {
          JsonValue value = context->Pop();
          context->stack.back().MutableArray().push_back(std::move(value));
      }
    ;

%%
