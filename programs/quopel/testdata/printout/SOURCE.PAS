end;
function CrLf1(X: Integer): Integer;
procedure Never2(A: Integer
  { the comment of line 3 }
    function Value4(A,
      B: Integer): Integer;
{
  a comment opened by a lone brace
}
end;
end;
end;
{ the comment of line 9 }
{$
  Total := Total + 11;

procedure Step13(var State: TState; Count: Integer);
  Writeln('procedure in a string');
procedure Never15(A: Integer
{
  a comment opened by a lone brace
}
  if Total > 0 then Writeln(Total);
  Total := Total + 18;
  if Total > 0 then Writeln(Total);
function CrLf20(X: Integer): Integer;
function Value21(A,
  B: Integer): Integer;
{$
  Writeln('procedure in a string');
{
  a comment opened by a lone brace
}
function Value25(A,
  B: Integer): Integer;
PROCEDURE Beep26;
procedure Never27(A: Integer
begin
function CrLf29(X: Integer): Integer;
function Wide30(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
  Writeln('procedure in a string');
procedure Long32(Param0: Integer, Param1: Integer, Param2: Integer, Param3: Integer, Param4: Integer, Param5: Integer, Param6: Integer, Param7: Integer);
function CrLf33(X: Integer): Integer;
function CrLf34(X: Integer): Integer;
  X := X + 35; (* not at the start *)
function Value36(A,
  B: Integer): Integer;
Function Open37(Name: string; 
end;
  Total := Total + 39;
  if Total > 0 then Writeln(Total);
function Wide41(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
  Procedures := 42;
procedure Cr43;function Value44(A,
  B: Integer): Integer;
  X := X + 45; (* not at the start *)
{
  a comment opened by a lone brace
}
begin
  X := X + 48; (* not at the start *)
begin
  if Total > 0 then Writeln(Total);
function Value51(A,
  B: Integer): Integer;
function CrLf52(X: Integer): Integer;
PROCEDURE Beep53;
(* a longer comment 54
   that goes on
   and ends here *)
    PROCEDURE Beep55;
begin
  Writeln('procedure in a string');
procedure Step58(var State: TState; Count: Integer);
  Procedures := 59;
  if Total > 0 then Writeln(Total);
procedure Step61(var State: TState; Count: Integer);
Function Open62(Name: string; 
function Nested63(A: Integer;
  { a comment inside the list }
  B: Integer);
	procedure Tabbed;
    { the comment of line 65 }
{
  a comment opened by a lone brace
}
procedure Cr67;begin
{
  a comment opened by a lone brace
}
begin
procedure Step71(var State: TState; Count: Integer);
procedure Cr72;procedure Long73(Param0: Integer, Param1: Integer, Param2: Integer, Param3: Integer, Param4: Integer, Param5: Integer, Param6: Integer, Param7: Integer);
  {$IFDEF X}
function CrLf75(X: Integer): Integer;
{$I-}{$R-}
    procedure Step77(var State: TState; Count: Integer);
begin
procedure Step79(var State: TState; Count: Integer);
{$I-}{$R-}
procedure Never81(A: Integer
    function Value82(A,
      B: Integer): Integer;
end;
  Writeln('procedure in a string');
function Value85(A,
  B: Integer): Integer;
procedure Cr86;procedure Never87(A: Integer
function CrLf88(X: Integer): Integer;
procedure Long89(Param0: Integer, Param1: Integer, Param2: Integer, Param3: Integer, Param4: Integer, Param5: Integer, Param6: Integer, Param7: Integer);

procedure Never91(A: Integer
	procedure Tabbed;
function CrLf93(X: Integer): Integer;
  if Total > 0 then Writeln(Total);
  if Total > 0 then Writeln(Total);
procedure Long96(Param0: Integer, Param1: Integer, Param2: Integer, Param3: Integer, Param4: Integer, Param5: Integer, Param6: Integer, Param7: Integer);
  Total := Total + 97;
  if Total > 0 then Writeln(Total);
  Total := Total + 99;
procedure Cr100;  Writeln('procedure in a string');
end;
end;

    
begin
end;
function Nested108(A: Integer;
  { a comment inside the list }
  B: Integer);
Function Open109(Name: string; 
begin
begin
  Writeln('procedure in a string');
end;
procedure Cr114;begin
  Procedures := 116;
  Procedures := 117;
  Total := Total + 118;
begin
begin
function Wide121(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }

{ the comment of line 123 }
	procedure Tabbed;

function Wide126(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
begin
  X := X + 128; (* not at the start *)
function Nested129(A: Integer;
  { a comment inside the list }
  B: Integer);
function Nested130(A: Integer;
  { a comment inside the list }
  B: Integer);
	procedure Tabbed;
  if Total > 0 then Writeln(Total);
  Procedures := 133;
(* a longer comment 134
   that goes on
   and ends here *)
     

begin
Function Open138(Name: string; 
  Writeln('procedure in a string');
function Nested140(A: Integer;
  { a comment inside the list }
  B: Integer);
(* a longer comment 141
   that goes on
   and ends here *)
  X := X + 142; (* not at the start *)
function Nested143(A: Integer;
  { a comment inside the list }
  B: Integer);
{
  a comment opened by a lone brace
}
 
end;
procedure Never147(A: Integer
	procedure Tabbed;
  if Total > 0 then Writeln(Total);
{
  a comment opened by a lone brace
}
  Total := Total + 151;
    { the comment of line 152 }
  if Total > 0 then Writeln(Total);
{
  a comment opened by a lone brace
}
  X := X + 155; (* not at the start *)
begin
  if Total > 0 then Writeln(Total);
begin
function Wide159(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
  Total := Total + 160;

    { the comment of line 162 }
    function Value163(A,
      B: Integer): Integer;
{
  a comment opened by a lone brace
}
function CrLf165(X: Integer): Integer;
PROCEDURE Beep166;
end;
{
  a comment opened by a lone brace
}
  Procedures := 169;
(* a longer comment 170
   that goes on
   and ends here *)
  X := X + 171; (* not at the start *)
  Function Open172(Name: string; 
procedure Cr173;function Value174(A,
  B: Integer): Integer;
function CrLf175(X: Integer): Integer;
	procedure Tabbed;
  X := X + 177; (* not at the start *)
  X := X + 178; (* not at the start *)
  function Value179(A,
    B: Integer): Integer;
  
{ the comment of line 181 }
function Wide182(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
procedure Step183(var State: TState; Count: Integer);
procedure Never184(A: Integer
end;
function Wide186(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
  if Total > 0 then Writeln(Total);
  Procedures := 188;
	procedure Tabbed;
procedure Long190(Param0: Integer, Param1: Integer, Param2: Integer, Param3: Integer, Param4: Integer, Param5: Integer, Param6: Integer, Param7: Integer);
  Total := Total + 191;
	procedure Tabbed;
   
  if Total > 0 then Writeln(Total);
function Wide195(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
begin
  if Total > 0 then Writeln(Total);
  X := X + 198; (* not at the start *)
end;
  if Total > 0 then Writeln(Total);
begin
    PROCEDURE Beep202;
function Wide203(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
  if Total > 0 then Writeln(Total);
procedure Long205(Param0: Integer, Param1: Integer, Param2: Integer, Param3: Integer, Param4: Integer, Param5: Integer, Param6: Integer, Param7: Integer);
  Total := Total + 206;
  Writeln('procedure in a string');
	procedure Tabbed;
  Writeln('procedure in a string');
  if Total > 0 then Writeln(Total);
{$R+}
  Total := Total + 212;
{$
function CrLf214(X: Integer): Integer;
	procedure Tabbed;
PROCEDURE Beep216;
  Total := Total + 217;
  X := X + 218; (* not at the start *)
function Nested219(A: Integer;
  { a comment inside the list }
  B: Integer);
procedure Step220(var State: TState; Count: Integer);
    procedure Step221(var State: TState; Count: Integer);
begin
   
	procedure Tabbed;
	procedure Tabbed;
  Total := Total + 226;
   
  if Total > 0 then Writeln(Total);
  Writeln('procedure in a string');
function Wide230(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
  Total := Total + 231;
begin
  if Total > 0 then Writeln(Total);

  Writeln('procedure in a string');
function CrLf236(X: Integer): Integer;
end;
  Writeln('procedure in a string');
procedure Never239(A: Integer
  Procedures := 240;
  Procedures := 241;
  Writeln('procedure in a string');
begin
procedure Step244(var State: TState; Count: Integer);
procedure Step245(var State: TState; Count: Integer);
  Writeln('procedure in a string');
  Writeln('procedure in a string');
  Total := Total + 248;
procedure Step249(var State: TState; Count: Integer);
  X := X + 250; (* not at the start *)
    function Value251(A,
      B: Integer): Integer;
	procedure Tabbed;
procedure Never253(A: Integer
{$I-}{$R-}
procedure Never255(A: Integer
(* a longer comment 256
   that goes on
   and ends here *)
begin
  if Total > 0 then Writeln(Total);
  X := X + 259; (* not at the start *)
  function Value260(A,
    B: Integer): Integer;
function Wide261(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
   
  procedure Step263(var State: TState; Count: Integer);
  X := X + 264; (* not at the start *)
  { the comment of line 265 }
  Writeln('procedure in a string');
procedure Step267(var State: TState; Count: Integer);
function Value268(A,
  B: Integer): Integer;
  Procedures := 269;
function Nested270(A: Integer;
  { a comment inside the list }
  B: Integer);
{ the comment of line 271 }
  Total := Total + 272;
  Writeln('procedure in a string');
  X := X + 274; (* not at the start *)

{ the comment of line 276 }
    function Value277(A,
      B: Integer): Integer;
  Writeln('procedure in a string');
PROCEDURE Beep279;
  X := X + 280; (* not at the start *)
{
  a comment opened by a lone brace
}
{ the comment of line 282 }
end;
  Total := Total + 284;
  Total := Total + 285;
end;
  Writeln('procedure in a string');
end;
procedure Long289(Param0: Integer, Param1: Integer, Param2: Integer, Param3: Integer, Param4: Integer, Param5: Integer, Param6: Integer, Param7: Integer);
  Total := Total + 290;
  if Total > 0 then Writeln(Total);
  Procedures := 292;
{
  a comment opened by a lone brace
}
  PROCEDURE Beep294;
 
function Value296(A,
  B: Integer): Integer;
procedure Cr297;{
  a comment opened by a lone brace
}
procedure Never299(A: Integer
    function Value300(A,
      B: Integer): Integer;
procedure Long301(Param0: Integer, Param1: Integer, Param2: Integer, Param3: Integer, Param4: Integer, Param5: Integer, Param6: Integer, Param7: Integer);
function Nested302(A: Integer;
  { a comment inside the list }
  B: Integer);

function Value304(A,
  B: Integer): Integer;
  X := X + 305; (* not at the start *)
	procedure Tabbed;
  Procedures := 307;
    procedure Step308(var State: TState; Count: Integer);
procedure Long309(Param0: Integer, Param1: Integer, Param2: Integer, Param3: Integer, Param4: Integer, Param5: Integer, Param6: Integer, Param7: Integer);
 
  Total := Total + 311;
{
  a comment opened by a lone brace
}
end;
	procedure Tabbed;
function CrLf315(X: Integer): Integer;
  Writeln('procedure in a string');
  Writeln('procedure in a string');
  if Total > 0 then Writeln(Total);
  if Total > 0 then Writeln(Total);
  X := X + 320; (* not at the start *)
	procedure Tabbed;
  
procedure Step323(var State: TState; Count: Integer);
  Total := Total + 324;
procedure Cr325;procedure Never326(A: Integer
  if Total > 0 then Writeln(Total);
  Procedures := 328;
{
  a comment opened by a lone brace
}
end;
    
end;
function Nested333(A: Integer;
  { a comment inside the list }
  B: Integer);
    { the comment of line 334 }
  if Total > 0 then Writeln(Total);
procedure Never336(A: Integer
{$R+}
Function Open338(Name: string; 
  if Total > 0 then Writeln(Total);
function CrLf340(X: Integer): Integer;
  Procedures := 341;
  if Total > 0 then Writeln(Total);

end;
function Wide345(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
(* a longer comment 346
   that goes on
   and ends here *)
procedure Never347(A: Integer
    function Value348(A,
      B: Integer): Integer;
  if Total > 0 then Writeln(Total);
  (* a longer comment 350
   that goes on
   and ends here *)
function CrLf351(X: Integer): Integer;
function Wide352(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
  Total := Total + 353;
  Writeln('procedure in a string');
begin
	procedure Tabbed;
procedure Cr357;function Nested358(A: Integer;
  { a comment inside the list }
  B: Integer);
{$R+}
end;
  Writeln('procedure in a string');
	procedure Tabbed;
  X := X + 363; (* not at the start *)
  PROCEDURE Beep364;
  if Total > 0 then Writeln(Total);
procedure Cr366;begin
{
  a comment opened by a lone brace
}
  Total := Total + 369;
  X := X + 370; (* not at the start *)
  Procedures := 371;
procedure Cr372;	procedure Tabbed;
function Wide374(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
procedure Step375(var State: TState; Count: Integer);
procedure Cr376;  Total := Total + 377;
  if Total > 0 then Writeln(Total);
  if Total > 0 then Writeln(Total);
procedure Cr380;  PROCEDURE Beep381;
procedure Never382(A: Integer
procedure Never383(A: Integer
{$
	procedure Tabbed;
  Total := Total + 386;
    
  {$IFDEF X}
begin
function Nested390(A: Integer;
  { a comment inside the list }
  B: Integer);
    procedure Step391(var State: TState; Count: Integer);
procedure Cr392;  Total := Total + 393;
  Total := Total + 394;
procedure Long395(Param0: Integer, Param1: Integer, Param2: Integer, Param3: Integer, Param4: Integer, Param5: Integer, Param6: Integer, Param7: Integer);
procedure Cr396;procedure Cr397;end;
{$I-}{$R-}
procedure Cr400;function Wide401(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
(* a longer comment 402
   that goes on
   and ends here *)
  if Total > 0 then Writeln(Total);
function CrLf404(X: Integer): Integer;
  procedure Step405(var State: TState; Count: Integer);
  Total := Total + 406;
    procedure Step407(var State: TState; Count: Integer);
function Nested408(A: Integer;
  { a comment inside the list }
  B: Integer);
begin
    procedure Step410(var State: TState; Count: Integer);
{
  a comment opened by a lone brace
}
  X := X + 412; (* not at the start *)
function Nested413(A: Integer;
  { a comment inside the list }
  B: Integer);
    PROCEDURE Beep414;
  if Total > 0 then Writeln(Total);
  if Total > 0 then Writeln(Total);
end;
function Nested418(A: Integer;
  { a comment inside the list }
  B: Integer);
function Wide419(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
procedure Cr420;begin
  if Total > 0 then Writeln(Total);
  Total := Total + 423;
    function Value424(A,
      B: Integer): Integer;
function Nested425(A: Integer;
  { a comment inside the list }
  B: Integer);
end;
  Writeln('procedure in a string');
  Writeln('procedure in a string');
  Total := Total + 429;
end;
function Wide431(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
  Writeln('procedure in a string');
begin
procedure Step434(var State: TState; Count: Integer);
  Writeln('procedure in a string');
end;
  Writeln('procedure in a string');
{$I-}{$R-}
{$R+}
{
  a comment opened by a lone brace
}
	procedure Tabbed;
end;
procedure Step443(var State: TState; Count: Integer);

   
begin
(* a longer comment 447
   that goes on
   and ends here *)
  if Total > 0 then Writeln(Total);
    (* a longer comment 449
   that goes on
   and ends here *)
{ the comment of line 450 }
  Total := Total + 451;
  Total := Total + 452;
	procedure Tabbed;
end;
(* a longer comment 455
   that goes on
   and ends here *)
  if Total > 0 then Writeln(Total);
begin
   
  Writeln('procedure in a string');
function Nested460(A: Integer;
  { a comment inside the list }
  B: Integer);
procedure Cr461;
end;
begin
procedure Never465(A: Integer
{ the comment of line 466 }
procedure Never467(A: Integer
procedure Never468(A: Integer
procedure Never469(A: Integer
  Writeln('procedure in a string');
(* a longer comment 471
   that goes on
   and ends here *)
procedure Never472(A: Integer
  Writeln('procedure in a string');
procedure Step474(var State: TState; Count: Integer);
  Total := Total + 475;
begin
  if Total > 0 then Writeln(Total);
  X := X + 478; (* not at the start *)
  Writeln('procedure in a string');
	procedure Tabbed;
{$R+}
  Procedures := 482;
  Procedures := 483;
function Nested484(A: Integer;
  { a comment inside the list }
  B: Integer);
    (* a longer comment 485
   that goes on
   and ends here *)
    
end;
function CrLf488(X: Integer): Integer;
  { the comment of line 489 }
{$
  Total := Total + 491;
{
  a comment opened by a lone brace
}
function CrLf493(X: Integer): Integer;
  if Total > 0 then Writeln(Total);
  Writeln('procedure in a string');
end;
{
  a comment opened by a lone brace
}
  Total := Total + 498;
    PROCEDURE Beep499;
  X := X + 500; (* not at the start *)
{
  a comment opened by a lone brace
}
  X := X + 502; (* not at the start *)
procedure Never503(A: Integer
  Writeln('procedure in a string');
  if Total > 0 then Writeln(Total);
  if Total > 0 then Writeln(Total);
function Wide507(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
{$
Function Open509(Name: string; 
(* a longer comment 510
   that goes on
   and ends here *)
PROCEDURE Beep511;
procedure Cr512;PROCEDURE Beep513;
procedure Cr514;function Wide515(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
procedure Cr516;  X := X + 517; (* not at the start *)
  Writeln('procedure in a string');
  Writeln('procedure in a string');
end;
end;
procedure Never522(A: Integer
  Procedures := 523;
  if Total > 0 then Writeln(Total);
  Total := Total + 525;
  Writeln('procedure in a string');
  Writeln('procedure in a string');
end;
   
  Writeln('procedure in a string');
  if Total > 0 then Writeln(Total);
{$R+}
  X := X + 533; (* not at the start *)
{
  a comment opened by a lone brace
}
procedure Cr535;PROCEDURE Beep536;
  Writeln('procedure in a string');
  Total := Total + 538;
function Wide539(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
function Nested540(A: Integer;
  { a comment inside the list }
  B: Integer);
  { the comment of line 541 }

{
  a comment opened by a lone brace
}
  X := X + 544; (* not at the start *)
function Wide545(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
  Writeln('procedure in a string');
  Procedures := 547;
{$
  PROCEDURE Beep549;
	procedure Tabbed;
function Nested551(A: Integer;
  { a comment inside the list }
  B: Integer);
Function Open552(Name: string; 
  procedure Step553(var State: TState; Count: Integer);

(* a longer comment 555
   that goes on
   and ends here *)
function Nested556(A: Integer;
  { a comment inside the list }
  B: Integer);
  if Total > 0 then Writeln(Total);
function CrLf558(X: Integer): Integer;
PROCEDURE Beep559;
function Wide560(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
begin
end;
procedure Long563(Param0: Integer, Param1: Integer, Param2: Integer, Param3: Integer, Param4: Integer, Param5: Integer, Param6: Integer, Param7: Integer);
  Writeln('procedure in a string');
function Nested565(A: Integer;
  { a comment inside the list }
  B: Integer);
  PROCEDURE Beep566;
	procedure Tabbed;
procedure Never568(A: Integer
function Wide569(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
     
begin
    Function Open572(Name: string; 
  Function Open573(Name: string; 
begin
begin
procedure Never576(A: Integer
	procedure Tabbed;
  if Total > 0 then Writeln(Total);
     
    { the comment of line 580 }
end;
	procedure Tabbed;
begin
procedure Never584(A: Integer
 
  Writeln('procedure in a string');
  Total := Total + 587;

function CrLf589(X: Integer): Integer;
  Writeln('procedure in a string');
(* a longer comment 591
   that goes on
   and ends here *)
  if Total > 0 then Writeln(Total);
begin
  if Total > 0 then Writeln(Total);
end;
procedure Step596(var State: TState; Count: Integer);
end;
procedure Long598(Param0: Integer, Param1: Integer, Param2: Integer, Param3: Integer, Param4: Integer, Param5: Integer, Param6: Integer, Param7: Integer);
  
    function Value600(A,
      B: Integer): Integer;
	procedure Tabbed;
function Wide602(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
Function Open603(Name: string; 
{$
begin
end;
    function Value607(A,
      B: Integer): Integer;
  Total := Total + 608;
begin
function Value610(A,
  B: Integer): Integer;
begin
function Value612(A,
  B: Integer): Integer;
    
  if Total > 0 then Writeln(Total);
  X := X + 615; (* not at the start *)
  Total := Total + 616;
(* a longer comment 617
   that goes on
   and ends here *)
begin
end;
  Writeln('procedure in a string');
  Total := Total + 621;
procedure Long622(Param0: Integer, Param1: Integer, Param2: Integer, Param3: Integer, Param4: Integer, Param5: Integer, Param6: Integer, Param7: Integer);
function Value623(A,
  B: Integer): Integer;
  Writeln('procedure in a string');
function Wide625(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
  Writeln('procedure in a string');
end;
end;
     
    
  X := X + 631; (* not at the start *)
procedure Cr632;end;
function Wide634(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
  Procedures := 635;
  Writeln('procedure in a string');
{
  a comment opened by a lone brace
}
{
  a comment opened by a lone brace
}
  if Total > 0 then Writeln(Total);

  if Total > 0 then Writeln(Total);

  Writeln('procedure in a string');
{ the comment of line 644 }
  Writeln('procedure in a string');
function Nested646(A: Integer;
  { a comment inside the list }
  B: Integer);
begin

  Writeln('procedure in a string');
 
  (* a longer comment 651
   that goes on
   and ends here *)
Function Open652(Name: string; 
begin
  {$IFDEF X}
procedure Cr655;   
function Wide657(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
{ the comment of line 658 }
  {$IFDEF X}
     
    Function Open661(Name: string; 
Function Open662(Name: string; 

function Nested664(A: Integer;
  { a comment inside the list }
  B: Integer);
  if Total > 0 then Writeln(Total);
end;
function Nested667(A: Integer;
  { a comment inside the list }
  B: Integer);
procedure Never668(A: Integer
  Total := Total + 669;
    Function Open670(Name: string; 
  Writeln('procedure in a string');
  Writeln('procedure in a string');
{ the comment of line 673 }
  function Value674(A,
    B: Integer): Integer;
     

    (* a longer comment 677
   that goes on
   and ends here *)
{
  a comment opened by a lone brace
}
  Procedures := 679;
{ the comment of line 680 }
{
  a comment opened by a lone brace
}
procedure Long682(Param0: Integer, Param1: Integer, Param2: Integer, Param3: Integer, Param4: Integer, Param5: Integer, Param6: Integer, Param7: Integer);
Function Open683(Name: string; 
    PROCEDURE Beep684;
procedure Never685(A: Integer
  Writeln('procedure in a string');
end;
Function Open688(Name: string; 
     
function Wide690(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
(* a longer comment 691
   that goes on
   and ends here *)
  Writeln('procedure in a string');
function Nested693(A: Integer;
  { a comment inside the list }
  B: Integer);
    procedure Step694(var State: TState; Count: Integer);
end;
function CrLf696(X: Integer): Integer;
  X := X + 697; (* not at the start *)
  Procedures := 698;
procedure Long699(Param0: Integer, Param1: Integer, Param2: Integer, Param3: Integer, Param4: Integer, Param5: Integer, Param6: Integer, Param7: Integer);
end;
end;
  Writeln('procedure in a string');
procedure Long703(Param0: Integer, Param1: Integer, Param2: Integer, Param3: Integer, Param4: Integer, Param5: Integer, Param6: Integer, Param7: Integer);

  Total := Total + 705;
end;
function CrLf707(X: Integer): Integer;
  X := X + 708; (* not at the start *)
    (* a longer comment 709
   that goes on
   and ends here *)
procedure Never710(A: Integer
  Total := Total + 711;
  Total := Total + 712;
procedure Never713(A: Integer
PROCEDURE Beep714;

  if Total > 0 then Writeln(Total);


  Total := Total + 719;
  Procedures := 720;
    Function Open721(Name: string; 
end;
PROCEDURE Beep723;
{$I-}{$R-}
function Nested725(A: Integer;
  { a comment inside the list }
  B: Integer);
  Writeln('procedure in a string');
Function Open727(Name: string; 
  {$IFDEF X}
  X := X + 729; (* not at the start *)
procedure Long730(Param0: Integer, Param1: Integer, Param2: Integer, Param3: Integer, Param4: Integer, Param5: Integer, Param6: Integer, Param7: Integer);
  Writeln('procedure in a string');
procedure Never732(A: Integer
  Writeln('procedure in a string');
  if Total > 0 then Writeln(Total);
  (* a longer comment 735
   that goes on
   and ends here *)
   
begin
  if Total > 0 then Writeln(Total);
    
  {$IFDEF X}
{$R+}
  X := X + 742; (* not at the start *)
PROCEDURE Beep743;
  Function Open744(Name: string; 
procedure Never745(A: Integer
end;
  Total := Total + 747;
end;
function Wide749(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
  if Total > 0 then Writeln(Total);

function Value752(A,
  B: Integer): Integer;
function Wide753(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
function CrLf754(X: Integer): Integer;
end;
(* a longer comment 756
   that goes on
   and ends here *)
function Nested757(A: Integer;
  { a comment inside the list }
  B: Integer);
	procedure Tabbed;
  Total := Total + 759;
  Writeln('procedure in a string');
{$I-}{$R-}
    (* a longer comment 762
   that goes on
   and ends here *)
function CrLf763(X: Integer): Integer;
procedure Never764(A: Integer
    { the comment of line 765 }
{$R+}
function Wide767(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
  Total := Total + 768;
  Total := Total + 769;
  { the comment of line 770 }
   
  if Total > 0 then Writeln(Total);
(* a longer comment 773
   that goes on
   and ends here *)
  Procedures := 774;
procedure Never775(A: Integer
{
  a comment opened by a lone brace
}
  Writeln('procedure in a string');
PROCEDURE Beep778;
end;
end;
{$
PROCEDURE Beep782;
	procedure Tabbed;

    
{
  a comment opened by a lone brace
}
procedure Never787(A: Integer
procedure Long788(Param0: Integer, Param1: Integer, Param2: Integer, Param3: Integer, Param4: Integer, Param5: Integer, Param6: Integer, Param7: Integer);
 
    
end;
function Wide792(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
function Nested793(A: Integer;
  { a comment inside the list }
  B: Integer);

  Writeln('procedure in a string');
end;
  Total := Total + 797;
  if Total > 0 then Writeln(Total);
function CrLf799(X: Integer): Integer;
  Procedures := 800;
end;
Function Open802(Name: string; 
procedure Cr803;begin
  if Total > 0 then Writeln(Total);
  Writeln('procedure in a string');
function CrLf807(X: Integer): Integer;
	procedure Tabbed;
{$
  (* a longer comment 810
   that goes on
   and ends here *)
Function Open811(Name: string; 
  function Value812(A,
    B: Integer): Integer;
{ the comment of line 813 }
	procedure Tabbed;
function Wide815(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
end;


  X := X + 819; (* not at the start *)
  Writeln('procedure in a string');
  Total := Total + 821;
   
{
  a comment opened by a lone brace
}
end;
    procedure Step825(var State: TState; Count: Integer);
begin
  if Total > 0 then Writeln(Total);
{
  a comment opened by a lone brace
}
PROCEDURE Beep829;
procedure Cr830;    (* a longer comment 831
   that goes on
   and ends here *)
end;
  Procedures := 833;
procedure Cr834;function Nested835(A: Integer;
  { a comment inside the list }
  B: Integer);

	procedure Tabbed;
    function Value838(A,
      B: Integer): Integer;
end;
    procedure Step840(var State: TState; Count: Integer);
   
end;
function Value843(A,
  B: Integer): Integer;
begin
  X := X + 845; (* not at the start *)
{ the comment of line 846 }
  if Total > 0 then Writeln(Total);
	procedure Tabbed;
Function Open849(Name: string; 
    function Value850(A,
      B: Integer): Integer;
begin
  Writeln('procedure in a string');
procedure Long853(Param0: Integer, Param1: Integer, Param2: Integer, Param3: Integer, Param4: Integer, Param5: Integer, Param6: Integer, Param7: Integer);
 
    Function Open855(Name: string; 
  Procedures := 856;
begin
function CrLf858(X: Integer): Integer;
    { the comment of line 859 }
procedure Never860(A: Integer
  Total := Total + 861;
function Nested862(A: Integer;
  { a comment inside the list }
  B: Integer);
  procedure Step863(var State: TState; Count: Integer);
begin
procedure Never865(A: Integer
function Wide866(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
  if Total > 0 then Writeln(Total);
  Total := Total + 868;
begin
begin
  X := X + 871; (* not at the start *)
procedure Cr872;function CrLf873(X: Integer): Integer;
{
  a comment opened by a lone brace
}

  X := X + 876; (* not at the start *)
  Total := Total + 877;
(* a longer comment 878
   that goes on
   and ends here *)
  Total := Total + 879;
function Value880(A,
  B: Integer): Integer;
function Value881(A,
  B: Integer): Integer;
  Procedures := 882;
  Total := Total + 883;
   
function CrLf885(X: Integer): Integer;
PROCEDURE Beep886;
(* a longer comment 887
   that goes on
   and ends here *)
begin
{
  a comment opened by a lone brace
}
{
  a comment opened by a lone brace
}
	procedure Tabbed;
  Writeln('procedure in a string');
  Procedures := 893;
  Writeln('procedure in a string');
end;
	procedure Tabbed;

  X := X + 898; (* not at the start *)
procedure Long899(Param0: Integer, Param1: Integer, Param2: Integer, Param3: Integer, Param4: Integer, Param5: Integer, Param6: Integer, Param7: Integer);
end;
function Wide901(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
(* a longer comment 902
   that goes on
   and ends here *)
procedure Long903(Param0: Integer, Param1: Integer, Param2: Integer, Param3: Integer, Param4: Integer, Param5: Integer, Param6: Integer, Param7: Integer);
procedure Step904(var State: TState; Count: Integer);
  if Total > 0 then Writeln(Total);
function Nested906(A: Integer;
  { a comment inside the list }
  B: Integer);
procedure Long907(Param0: Integer, Param1: Integer, Param2: Integer, Param3: Integer, Param4: Integer, Param5: Integer, Param6: Integer, Param7: Integer);
  Writeln('procedure in a string');
  Writeln('procedure in a string');
	procedure Tabbed;

  Procedures := 912;
  Procedures := 913;
  Writeln('procedure in a string');
  Writeln('procedure in a string');
procedure Cr916;begin
function CrLf918(X: Integer): Integer;
(* a longer comment 919
   that goes on
   and ends here *)
procedure Cr920;  {$IFDEF X}
  Procedures := 922;
PROCEDURE Beep923;

begin
  if Total > 0 then Writeln(Total);
Function Open927(Name: string; 
  Total := Total + 928;
Function Open929(Name: string; 
function Wide930(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }

function Value932(A,
  B: Integer): Integer;
  Writeln('procedure in a string');
    procedure Step934(var State: TState; Count: Integer);
    function Value935(A,
      B: Integer): Integer;
procedure Step936(var State: TState; Count: Integer);
{
  a comment opened by a lone brace
}
PROCEDURE Beep938;
{$R+}
	procedure Tabbed;
  Writeln('procedure in a string');
  {$IFDEF X}
function Value943(A,
  B: Integer): Integer;
  if Total > 0 then Writeln(Total);
    PROCEDURE Beep945;
function Nested946(A: Integer;
  { a comment inside the list }
  B: Integer);
procedure Cr947;{
  a comment opened by a lone brace
}
    Function Open949(Name: string; 
  Writeln('procedure in a string');
  Writeln('procedure in a string');
begin
(* a longer comment 953
   that goes on
   and ends here *)
end;
function Nested955(A: Integer;
  { a comment inside the list }
  B: Integer);
  {$IFDEF X}

begin
PROCEDURE Beep959;
    PROCEDURE Beep960;
  Writeln('procedure in a string');
{
  a comment opened by a lone brace
}
Function Open963(Name: string; 
procedure Step964(var State: TState; Count: Integer);
{ the comment of line 965 }
  Total := Total + 966;
begin
  Total := Total + 968;
  Writeln('procedure in a string');
  Procedures := 970;
procedure Long971(Param0: Integer, Param1: Integer, Param2: Integer, Param3: Integer, Param4: Integer, Param5: Integer, Param6: Integer, Param7: Integer);
    PROCEDURE Beep972;
    (* a longer comment 973
   that goes on
   and ends here *)

	procedure Tabbed;
  Total := Total + 976;
  Writeln('procedure in a string');
function CrLf978(X: Integer): Integer;
{
  a comment opened by a lone brace
}
  if Total > 0 then Writeln(Total);
begin

  Function Open983(Name: string; 
end;
function Wide985(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
{$I-}{$R-}
function CrLf987(X: Integer): Integer;
  Writeln('procedure in a string');
function Wide989(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
begin
{$
  { the comment of line 992 }
(* a longer comment 993
   that goes on
   and ends here *)
  procedure Step994(var State: TState; Count: Integer);
procedure Long995(Param0: Integer, Param1: Integer, Param2: Integer, Param3: Integer, Param4: Integer, Param5: Integer, Param6: Integer, Param7: Integer);
 
function Nested997(A: Integer;
  { a comment inside the list }
  B: Integer);

begin
begin
procedure Step1001(var State: TState; Count: Integer);
PROCEDURE Beep1002;
Function Open1003(Name: string; 
  Total := Total + 1004;
{$I-}{$R-}
  if Total > 0 then Writeln(Total);
  if Total > 0 then Writeln(Total);
begin
PROCEDURE Beep1009;

procedure Long1011(Param0: Integer, Param1: Integer, Param2: Integer, Param3: Integer, Param4: Integer, Param5: Integer, Param6: Integer, Param7: Integer);
end;
   
  Writeln('procedure in a string');

begin
function Wide1017(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
  Writeln('procedure in a string');
function Nested1019(A: Integer;
  { a comment inside the list }
  B: Integer);
begin
  X := X + 1021; (* not at the start *)
   
function Nested1023(A: Integer;
  { a comment inside the list }
  B: Integer);
procedure Cr1024;  { the comment of line 1025 }
  Total := Total + 1026;
  if Total > 0 then Writeln(Total);
  Procedures := 1028;

begin
Function Open1031(Name: string; 
  Total := Total + 1032;
procedure Cr1033;  if Total > 0 then Writeln(Total);
    
  Total := Total + 1036;
end;
end;
  Writeln('procedure in a string');
begin
   
  Total := Total + 1042;
(* a longer comment 1043
   that goes on
   and ends here *)
PROCEDURE Beep1044;
function CrLf1045(X: Integer): Integer;
	procedure Tabbed;
begin
function Wide1048(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
  Total := Total + 1049;

procedure Cr1051;	procedure Tabbed;
  Writeln('procedure in a string');
    function Value1054(A,
      B: Integer): Integer;
(* a longer comment 1055
   that goes on
   and ends here *)
procedure Cr1056;function Nested1057(A: Integer;
  { a comment inside the list }
  B: Integer);
PROCEDURE Beep1058;
end;

(* a longer comment 1061
   that goes on
   and ends here *)
procedure Cr1062;(* a longer comment 1063
   that goes on
   and ends here *)
  {$IFDEF X}
begin
  if Total > 0 then Writeln(Total);
end;
  { the comment of line 1068 }
{ the comment of line 1069 }
  Writeln('procedure in a string');
  Writeln('procedure in a string');
{$I-}{$R-}
PROCEDURE Beep1073;
  if Total > 0 then Writeln(Total);
end;

  if Total > 0 then Writeln(Total);
procedure Never1078(A: Integer
function CrLf1079(X: Integer): Integer;
Function Open1080(Name: string; 
procedure Cr1081;  Total := Total + 1082;
     
  Writeln('procedure in a string');
{
  a comment opened by a lone brace
}
  Function Open1086(Name: string; 
  if Total > 0 then Writeln(Total);
function CrLf1088(X: Integer): Integer;
{ the comment of line 1089 }
function Value1090(A,
  B: Integer): Integer;
procedure Cr1091;begin
  Total := Total + 1093;

  Procedures := 1095;
  Writeln('procedure in a string');
  { the comment of line 1097 }
end;
{
  a comment opened by a lone brace
}
{$
  X := X + 1101; (* not at the start *)
    (* a longer comment 1102
   that goes on
   and ends here *)
function Value1103(A,
  B: Integer): Integer;
  Total := Total + 1104;
  { the comment of line 1105 }
  Writeln('procedure in a string');
  (* a longer comment 1107
   that goes on
   and ends here *)
  X := X + 1108; (* not at the start *)
  Total := Total + 1109;
  if Total > 0 then Writeln(Total);
    PROCEDURE Beep1111;
  Writeln('procedure in a string');
  Writeln('procedure in a string');
  X := X + 1114; (* not at the start *)
  if Total > 0 then Writeln(Total);
end;
function Value1117(A,
  B: Integer): Integer;
  Total := Total + 1118;
  Total := Total + 1119;
{
  a comment opened by a lone brace
}
    function Value1121(A,
      B: Integer): Integer;
function CrLf1122(X: Integer): Integer;
function CrLf1123(X: Integer): Integer;
  Function Open1124(Name: string; 
function Wide1125(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
{$R+}
PROCEDURE Beep1127;
procedure Step1128(var State: TState; Count: Integer);
PROCEDURE Beep1129;
	procedure Tabbed;
(* a longer comment 1131
   that goes on
   and ends here *)
(* a longer comment 1132
   that goes on
   and ends here *)
procedure Long1133(Param0: Integer, Param1: Integer, Param2: Integer, Param3: Integer, Param4: Integer, Param5: Integer, Param6: Integer, Param7: Integer);
  Writeln('procedure in a string');
  Total := Total + 1135;
function Nested1136(A: Integer;
  { a comment inside the list }
  B: Integer);
procedure Long1137(Param0: Integer, Param1: Integer, Param2: Integer, Param3: Integer, Param4: Integer, Param5: Integer, Param6: Integer, Param7: Integer);
  function Value1138(A,
    B: Integer): Integer;
  Total := Total + 1139;
{
  a comment opened by a lone brace
}
  Writeln('procedure in a string');
    procedure Step1142(var State: TState; Count: Integer);
procedure Cr1143;	procedure Tabbed;
  if Total > 0 then Writeln(Total);
begin
procedure Never1147(A: Integer
  Total := Total + 1148;
function Nested1149(A: Integer;
  { a comment inside the list }
  B: Integer);
{$I-}{$R-}
  X := X + 1151; (* not at the start *)

    procedure Step1153(var State: TState; Count: Integer);
  X := X + 1154; (* not at the start *)
(* a longer comment 1155
   that goes on
   and ends here *)
  if Total > 0 then Writeln(Total);
  Total := Total + 1157;
function Nested1158(A: Integer;
  { a comment inside the list }
  B: Integer);
PROCEDURE Beep1159;
  Total := Total + 1160;
begin
  if Total > 0 then Writeln(Total);
PROCEDURE Beep1163;
function Nested1164(A: Integer;
  { a comment inside the list }
  B: Integer);
  X := X + 1165; (* not at the start *)
begin
procedure Never1167(A: Integer
end;
  procedure Step1169(var State: TState; Count: Integer);
procedure Never1170(A: Integer
  procedure Step1171(var State: TState; Count: Integer);
  Writeln('procedure in a string');
function Wide1173(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
procedure Long1174(Param0: Integer, Param1: Integer, Param2: Integer, Param3: Integer, Param4: Integer, Param5: Integer, Param6: Integer, Param7: Integer);
	procedure Tabbed;
  Writeln('procedure in a string');
{$
  Total := Total + 1178;
  if Total > 0 then Writeln(Total);
  Function Open1180(Name: string; 
  Writeln('procedure in a string');
  Writeln('procedure in a string');
PROCEDURE Beep1183;
end;
function Wide1185(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
procedure Step1186(var State: TState; Count: Integer);
  if Total > 0 then Writeln(Total);
  if Total > 0 then Writeln(Total);
function Nested1189(A: Integer;
  { a comment inside the list }
  B: Integer);
PROCEDURE Beep1190;
{
  a comment opened by a lone brace
}
    procedure Step1192(var State: TState; Count: Integer);
end;
  if Total > 0 then Writeln(Total);
  if Total > 0 then Writeln(Total);
   
function Value1197(A,
  B: Integer): Integer;
  Total := Total + 1198;
end;
function Nested1200(A: Integer;
  { a comment inside the list }
  B: Integer);
  Writeln('procedure in a string');
function CrLf1202(X: Integer): Integer;
procedure Cr1203;procedure Long1204(Param0: Integer, Param1: Integer, Param2: Integer, Param3: Integer, Param4: Integer, Param5: Integer, Param6: Integer, Param7: Integer);
  
procedure Step1206(var State: TState; Count: Integer);
end;
    
begin
begin
begin
  X := X + 1212; (* not at the start *)
begin
  Total := Total + 1214;
  Procedures := 1215;
  Writeln('procedure in a string');
Function Open1217(Name: string; 
  X := X + 1218; (* not at the start *)
procedure Long1219(Param0: Integer, Param1: Integer, Param2: Integer, Param3: Integer, Param4: Integer, Param5: Integer, Param6: Integer, Param7: Integer);
procedure Step1220(var State: TState; Count: Integer);
    { the comment of line 1221 }
    procedure Step1222(var State: TState; Count: Integer);
  X := X + 1223; (* not at the start *)
    Function Open1224(Name: string; 
procedure Cr1225;PROCEDURE Beep1226;
end;
  X := X + 1228; (* not at the start *)
    function Value1229(A,
      B: Integer): Integer;
begin
  Total := Total + 1231;
function Wide1232(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
{
  a comment opened by a lone brace
}
  
(* a longer comment 1235
   that goes on
   and ends here *)
  X := X + 1236; (* not at the start *)
end;
  Total := Total + 1238;
  X := X + 1239; (* not at the start *)
{
  a comment opened by a lone brace
}
begin
{$I-}{$R-}
end;
  X := X + 1244; (* not at the start *)
begin
  X := X + 1246; (* not at the start *)
begin
  if Total > 0 then Writeln(Total);
{ the comment of line 1249 }
end;
procedure Never1251(A: Integer
  Function Open1252(Name: string; 

PROCEDURE Beep1254;
  Total := Total + 1255;
function Wide1256(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
function CrLf1257(X: Integer): Integer;
  Writeln('procedure in a string');
{
  a comment opened by a lone brace
}
function CrLf1260(X: Integer): Integer;
   
  Writeln('procedure in a string');
PROCEDURE Beep1263;
  X := X + 1264; (* not at the start *)
procedure Long1265(Param0: Integer, Param1: Integer, Param2: Integer, Param3: Integer, Param4: Integer, Param5: Integer, Param6: Integer, Param7: Integer);
  Total := Total + 1266;
{$
  Total := Total + 1268;

  { the comment of line 1270 }
  X := X + 1271; (* not at the start *)
PROCEDURE Beep1272;
begin
{
  a comment opened by a lone brace
}
  function Value1275(A,
    B: Integer): Integer;
{ the comment of line 1276 }
procedure Never1277(A: Integer
  if Total > 0 then Writeln(Total);
end;
procedure Long1280(Param0: Integer, Param1: Integer, Param2: Integer, Param3: Integer, Param4: Integer, Param5: Integer, Param6: Integer, Param7: Integer);
  Writeln('procedure in a string');
  if Total > 0 then Writeln(Total);
begin
function CrLf1284(X: Integer): Integer;
	procedure Tabbed;
begin
  procedure Step1287(var State: TState; Count: Integer);
begin
  Writeln('procedure in a string');
  Total := Total + 1290;
   
{
  a comment opened by a lone brace
}
begin
function Nested1294(A: Integer;
  { a comment inside the list }
  B: Integer);
  if Total > 0 then Writeln(Total);
  Writeln('procedure in a string');
{
  a comment opened by a lone brace
}
function Nested1298(A: Integer;
  { a comment inside the list }
  B: Integer);
  Total := Total + 1299;
{ the comment of line 1300 }
	procedure Tabbed;
  X := X + 1302; (* not at the start *)
function Value1303(A,
  B: Integer): Integer;
{ the comment of line 1304 }
{$I-}{$R-}
begin
  Writeln('procedure in a string');
  Writeln('procedure in a string');
begin
end;
  Procedures := 1311;
procedure Step1312(var State: TState; Count: Integer);
    procedure Step1313(var State: TState; Count: Integer);
end;
	procedure Tabbed;
function Nested1316(A: Integer;
  { a comment inside the list }
  B: Integer);
begin
  if Total > 0 then Writeln(Total);
  Procedures := 1319;
  Total := Total + 1320;
  Total := Total + 1321;
  Writeln('procedure in a string');
begin
  Total := Total + 1324;
 
  X := X + 1326; (* not at the start *)
function Nested1327(A: Integer;
  { a comment inside the list }
  B: Integer);
procedure Long1328(Param0: Integer, Param1: Integer, Param2: Integer, Param3: Integer, Param4: Integer, Param5: Integer, Param6: Integer, Param7: Integer);
    { the comment of line 1329 }
procedure Cr1330;	procedure Tabbed;
  X := X + 1332; (* not at the start *)
procedure Long1333(Param0: Integer, Param1: Integer, Param2: Integer, Param3: Integer, Param4: Integer, Param5: Integer, Param6: Integer, Param7: Integer);
  Total := Total + 1334;
function Nested1335(A: Integer;
  { a comment inside the list }
  B: Integer);
begin
    PROCEDURE Beep1337;
    procedure Step1338(var State: TState; Count: Integer);
{$I-}{$R-}
  if Total > 0 then Writeln(Total);
  Total := Total + 1341;

end;
  Total := Total + 1344;
  Total := Total + 1345;
  Writeln('procedure in a string');
begin
function Wide1348(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
   
end;

  Total := Total + 1352;
	procedure Tabbed;
function CrLf1354(X: Integer): Integer;
  Total := Total + 1355;
{ the comment of line 1356 }
begin
  if Total > 0 then Writeln(Total);
Function Open1359(Name: string; 
function Nested1360(A: Integer;
  { a comment inside the list }
  B: Integer);
  Procedures := 1361;
Function Open1362(Name: string; 
  Writeln('procedure in a string');
(* a longer comment 1364
   that goes on
   and ends here *)
  procedure Step1365(var State: TState; Count: Integer);
begin
  
	procedure Tabbed;
  if Total > 0 then Writeln(Total);
function CrLf1370(X: Integer): Integer;
  (* a longer comment 1371
   that goes on
   and ends here *)
  if Total > 0 then Writeln(Total);
  Writeln('procedure in a string');
procedure Cr1374;  Total := Total + 1375;
procedure Never1376(A: Integer
  
  Writeln('procedure in a string');
function Wide1379(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
procedure Never1380(A: Integer
  Procedures := 1381;
begin
  Total := Total + 1383;
  if Total > 0 then Writeln(Total);
{$R+}
  if Total > 0 then Writeln(Total);
procedure Never1387(A: Integer
procedure Cr1388;PROCEDURE Beep1389;
procedure Step1390(var State: TState; Count: Integer);
  Total := Total + 1391;
procedure Cr1392;  PROCEDURE Beep1393;
{
  a comment opened by a lone brace
}
end;
end;
begin
  Total := Total + 1398;
end;
procedure Long1400(Param0: Integer, Param1: Integer, Param2: Integer, Param3: Integer, Param4: Integer, Param5: Integer, Param6: Integer, Param7: Integer);
  Total := Total + 1401;
  if Total > 0 then Writeln(Total);

function Wide1404(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
procedure Cr1405;function Value1406(A,
  B: Integer): Integer;
  if Total > 0 then Writeln(Total);
     

  Procedures := 1410;
    Function Open1411(Name: string; 
end;
begin
  if Total > 0 then Writeln(Total);
  if Total > 0 then Writeln(Total);
procedure Long1416(Param0: Integer, Param1: Integer, Param2: Integer, Param3: Integer, Param4: Integer, Param5: Integer, Param6: Integer, Param7: Integer);
  Writeln('procedure in a string');
(* a longer comment 1418
   that goes on
   and ends here *)
  (* a longer comment 1419
   that goes on
   and ends here *)
  { the comment of line 1420 }
(* a longer comment 1421
   that goes on
   and ends here *)
  Writeln('procedure in a string');
  (* a longer comment 1423
   that goes on
   and ends here *)
	procedure Tabbed;
    (* a longer comment 1425
   that goes on
   and ends here *)
    Function Open1426(Name: string; 
function Nested1427(A: Integer;
  { a comment inside the list }
  B: Integer);
begin
function Nested1429(A: Integer;
  { a comment inside the list }
  B: Integer);
procedure Long1430(Param0: Integer, Param1: Integer, Param2: Integer, Param3: Integer, Param4: Integer, Param5: Integer, Param6: Integer, Param7: Integer);
  X := X + 1431; (* not at the start *)
  if Total > 0 then Writeln(Total);
begin
end;
  if Total > 0 then Writeln(Total);
  Total := Total + 1436;
function Value1437(A,
  B: Integer): Integer;
PROCEDURE Beep1438;
function CrLf1439(X: Integer): Integer;
procedure Never1440(A: Integer
function Nested1441(A: Integer;
  { a comment inside the list }
  B: Integer);
function CrLf1442(X: Integer): Integer;
  Writeln('procedure in a string');
Function Open1444(Name: string; 
{ the comment of line 1445 }
 
end;
begin
  X := X + 1449; (* not at the start *)
function CrLf1450(X: Integer): Integer;
procedure Long1451(Param0: Integer, Param1: Integer, Param2: Integer, Param3: Integer, Param4: Integer, Param5: Integer, Param6: Integer, Param7: Integer);
end;
  X := X + 1453; (* not at the start *)
  if Total > 0 then Writeln(Total);
  Writeln('procedure in a string');
end;
end;
  Total := Total + 1458;
begin
function Wide1460(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
    
    (* a longer comment 1462
   that goes on
   and ends here *)
begin
  PROCEDURE Beep1464;
    function Value1465(A,
      B: Integer): Integer;
  if Total > 0 then Writeln(Total);
    (* a longer comment 1467
   that goes on
   and ends here *)
  function Value1468(A,
    B: Integer): Integer;
begin
function Wide1470(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
  Procedures := 1471;
  Writeln('procedure in a string');
  if Total > 0 then Writeln(Total);
Function Open1474(Name: string; 
Function Open1475(Name: string; 
begin
  Total := Total + 1477;
 
  Writeln('procedure in a string');
  Total := Total + 1480;
Function Open1481(Name: string; 
procedure Never1482(A: Integer
(* a longer comment 1483
   that goes on
   and ends here *)
  X := X + 1484; (* not at the start *)
function Value1485(A,
  B: Integer): Integer;
begin
{
  a comment opened by a lone brace
}
	procedure Tabbed;
(* a longer comment 1489
   that goes on
   and ends here *)
  Total := Total + 1490;
procedure Long1491(Param0: Integer, Param1: Integer, Param2: Integer, Param3: Integer, Param4: Integer, Param5: Integer, Param6: Integer, Param7: Integer);
end;
procedure Cr1493;  { the comment of line 1494 }
function CrLf1495(X: Integer): Integer;
{ the comment of line 1496 }
{
  a comment opened by a lone brace
}
PROCEDURE Beep1498;
function Nested1499(A: Integer;
  { a comment inside the list }
  B: Integer);
  Total := Total + 1500;
PROCEDURE Beep1501;
function CrLf1502(X: Integer): Integer;
function Value1503(A,
  B: Integer): Integer;
  Procedures := 1504;
{$
  if Total > 0 then Writeln(Total);
function CrLf1507(X: Integer): Integer;
procedure Cr1508;procedure Long1509(Param0: Integer, Param1: Integer, Param2: Integer, Param3: Integer, Param4: Integer, Param5: Integer, Param6: Integer, Param7: Integer);
  Total := Total + 1510;
  Total := Total + 1511;

procedure Long1513(Param0: Integer, Param1: Integer, Param2: Integer, Param3: Integer, Param4: Integer, Param5: Integer, Param6: Integer, Param7: Integer);

  if Total > 0 then Writeln(Total);
end;
{
  a comment opened by a lone brace
}
  Total := Total + 1518;
function Nested1519(A: Integer;
  { a comment inside the list }
  B: Integer);
  Total := Total + 1520;
function CrLf1521(X: Integer): Integer;
procedure Long1522(Param0: Integer, Param1: Integer, Param2: Integer, Param3: Integer, Param4: Integer, Param5: Integer, Param6: Integer, Param7: Integer);
Function Open1523(Name: string; 
   
  X := X + 1525; (* not at the start *)
begin
{$I-}{$R-}
  Writeln('procedure in a string');
procedure Long1529(Param0: Integer, Param1: Integer, Param2: Integer, Param3: Integer, Param4: Integer, Param5: Integer, Param6: Integer, Param7: Integer);
(* a longer comment 1530
   that goes on
   and ends here *)
  Writeln('procedure in a string');
  X := X + 1532; (* not at the start *)
  Writeln('procedure in a string');
function Nested1534(A: Integer;
  { a comment inside the list }
  B: Integer);
   
PROCEDURE Beep1536;
  Writeln('procedure in a string');

function Wide1539(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
procedure Cr1540;function Wide1541(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
  X := X + 1542; (* not at the start *)
{$I-}{$R-}
  X := X + 1544; (* not at the start *)
function Wide1545(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
function Nested1546(A: Integer;
  { a comment inside the list }
  B: Integer);
procedure Never1547(A: Integer
  Writeln('procedure in a string');
{$
begin
(* a longer comment 1551
   that goes on
   and ends here *)
  Procedures := 1552;
	procedure Tabbed;
end;
function Wide1555(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
procedure Step1556(var State: TState; Count: Integer);
begin
  Writeln('procedure in a string');
function Nested1559(A: Integer;
  { a comment inside the list }
  B: Integer);
  X := X + 1560; (* not at the start *)
{ the comment of line 1561 }
procedure Long1562(Param0: Integer, Param1: Integer, Param2: Integer, Param3: Integer, Param4: Integer, Param5: Integer, Param6: Integer, Param7: Integer);
function Wide1563(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
  
end;
  if Total > 0 then Writeln(Total);
  Total := Total + 1567;
PROCEDURE Beep1568;
  Total := Total + 1569;

begin
procedure Cr1572;
  Total := Total + 1574;
procedure Never1575(A: Integer
  Total := Total + 1576;
	procedure Tabbed;
function CrLf1578(X: Integer): Integer;
Function Open1579(Name: string; 
function CrLf1580(X: Integer): Integer;
procedure Step1581(var State: TState; Count: Integer);
  if Total > 0 then Writeln(Total);
  if Total > 0 then Writeln(Total);
Function Open1584(Name: string; 
  X := X + 1585; (* not at the start *)
    function Value1586(A,
      B: Integer): Integer;
{ the comment of line 1587 }
  Total := Total + 1588;
     
    
{$I-}{$R-}
  if Total > 0 then Writeln(Total);
end;
  if Total > 0 then Writeln(Total);
Function Open1595(Name: string; 
{$R+}
(* a longer comment 1597
   that goes on
   and ends here *)
function Wide1598(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
  PROCEDURE Beep1599;
  Total := Total + 1600;
  Writeln('procedure in a string');
  if Total > 0 then Writeln(Total);
  Writeln('procedure in a string');
{$I-}{$R-}
  Total := Total + 1605;
	procedure Tabbed;
end;
begin
procedure Step1609(var State: TState; Count: Integer);
  procedure Step1610(var State: TState; Count: Integer);
procedure Cr1611;end;
  Writeln('procedure in a string');
  Writeln('procedure in a string');
  Procedures := 1615;
  X := X + 1616; (* not at the start *)
  Total := Total + 1617;
begin
begin
function Wide1620(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
{$

procedure Cr1623;function CrLf1624(X: Integer): Integer;
{ the comment of line 1625 }
  if Total > 0 then Writeln(Total);
function CrLf1627(X: Integer): Integer;
end;
  X := X + 1629; (* not at the start *)
    
	procedure Tabbed;
end;
  {$IFDEF X}
procedure Long1634(Param0: Integer, Param1: Integer, Param2: Integer, Param3: Integer, Param4: Integer, Param5: Integer, Param6: Integer, Param7: Integer);
function Wide1635(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
    (* a longer comment 1636
   that goes on
   and ends here *)
{ the comment of line 1637 }
  { the comment of line 1638 }
  { the comment of line 1639 }
function Wide1640(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
  
  X := X + 1642; (* not at the start *)
  Writeln('procedure in a string');
end;
  Total := Total + 1645;
  X := X + 1646; (* not at the start *)
  X := X + 1647; (* not at the start *)
  if Total > 0 then Writeln(Total);
procedure Never1649(A: Integer
function Value1650(A,
  B: Integer): Integer;
  X := X + 1651; (* not at the start *)
Function Open1652(Name: string; 

{ the comment of line 1654 }
    function Value1655(A,
      B: Integer): Integer;
begin
	procedure Tabbed;
  Total := Total + 1658;
	procedure Tabbed;

function Nested1661(A: Integer;
  { a comment inside the list }
  B: Integer);
	procedure Tabbed;
  Total := Total + 1663;
  X := X + 1664; (* not at the start *)
   
procedure Cr1666;  Total := Total + 1667;
procedure Never1668(A: Integer
  Total := Total + 1669;
  Total := Total + 1670;
{$
{ the comment of line 1672 }
  
end;
function Wide1675(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
procedure Long1676(Param0: Integer, Param1: Integer, Param2: Integer, Param3: Integer, Param4: Integer, Param5: Integer, Param6: Integer, Param7: Integer);
  if Total > 0 then Writeln(Total);
procedure Long1678(Param0: Integer, Param1: Integer, Param2: Integer, Param3: Integer, Param4: Integer, Param5: Integer, Param6: Integer, Param7: Integer);
{
  a comment opened by a lone brace
}
    
begin
  Total := Total + 1682;
  Writeln('procedure in a string');
  Total := Total + 1684;
procedure Long1685(Param0: Integer, Param1: Integer, Param2: Integer, Param3: Integer, Param4: Integer, Param5: Integer, Param6: Integer, Param7: Integer);
procedure Step1686(var State: TState; Count: Integer);
function Wide1687(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
    procedure Step1688(var State: TState; Count: Integer);
procedure Cr1689;  if Total > 0 then Writeln(Total);
function Wide1691(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
function Nested1692(A: Integer;
  { a comment inside the list }
  B: Integer);
  Total := Total + 1693;
end;
    function Value1695(A,
      B: Integer): Integer;
  Writeln('procedure in a string');
  Procedures := 1697;
function Wide1698(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
end;
PROCEDURE Beep1700;
begin
function Nested1702(A: Integer;
  { a comment inside the list }
  B: Integer);
procedure Cr1703;  if Total > 0 then Writeln(Total);
  Procedures := 1705;
  X := X + 1706; (* not at the start *)
end;
  if Total > 0 then Writeln(Total);
  if Total > 0 then Writeln(Total);
procedure Never1710(A: Integer
(* a longer comment 1711
   that goes on
   and ends here *)
	procedure Tabbed;
Function Open1713(Name: string; 
{$I-}{$R-}
  function Value1715(A,
    B: Integer): Integer;
  Writeln('procedure in a string');

    PROCEDURE Beep1718;
function Value1719(A,
  B: Integer): Integer;
  Writeln('procedure in a string');
begin
function Wide1722(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
  Writeln('procedure in a string');
  function Value1724(A,
    B: Integer): Integer;
function CrLf1725(X: Integer): Integer;
    procedure Step1726(var State: TState; Count: Integer);
function Wide1727(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
end;
  Total := Total + 1729;
begin
  if Total > 0 then Writeln(Total);
(* a longer comment 1732
   that goes on
   and ends here *)
  Writeln('procedure in a string');
Function Open1734(Name: string; 
function CrLf1735(X: Integer): Integer;
  
  if Total > 0 then Writeln(Total);
    { the comment of line 1738 }
   
procedure Long1740(Param0: Integer, Param1: Integer, Param2: Integer, Param3: Integer, Param4: Integer, Param5: Integer, Param6: Integer, Param7: Integer);
begin
function CrLf1742(X: Integer): Integer;
end;
  Writeln('procedure in a string');
function CrLf1745(X: Integer): Integer;
  if Total > 0 then Writeln(Total);
  X := X + 1747; (* not at the start *)
procedure Step1748(var State: TState; Count: Integer);
end;
procedure Cr1750;  if Total > 0 then Writeln(Total);
function Nested1752(A: Integer;
  { a comment inside the list }
  B: Integer);
    function Value1753(A,
      B: Integer): Integer;


function Nested1756(A: Integer;
  { a comment inside the list }
  B: Integer);
end;
PROCEDURE Beep1758;
  Procedures := 1759;
procedure Cr1760;  Writeln('procedure in a string');
    Function Open1762(Name: string; 
  Writeln('procedure in a string');
function Nested1764(A: Integer;
  { a comment inside the list }
  B: Integer);
function Wide1765(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
function CrLf1766(X: Integer): Integer;
procedure Cr1767;procedure Cr1768;  if Total > 0 then Writeln(Total);
  function Value1770(A,
    B: Integer): Integer;
  Writeln('procedure in a string');
function Wide1772(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
    
  X := X + 1774; (* not at the start *)
  Writeln('procedure in a string');
  Writeln('procedure in a string');
{
  a comment opened by a lone brace
}
  Writeln('procedure in a string');
Function Open1779(Name: string; 
(* a longer comment 1780
   that goes on
   and ends here *)
function Nested1781(A: Integer;
  { a comment inside the list }
  B: Integer);
  function Value1782(A,
    B: Integer): Integer;
function CrLf1783(X: Integer): Integer;
procedure Cr1784;PROCEDURE Beep1785;
procedure Cr1786;procedure Cr1787;    { the comment of line 1788 }
	procedure Tabbed;
	procedure Tabbed;
procedure Step1791(var State: TState; Count: Integer);
procedure Long1792(Param0: Integer, Param1: Integer, Param2: Integer, Param3: Integer, Param4: Integer, Param5: Integer, Param6: Integer, Param7: Integer);
function Nested1793(A: Integer;
  { a comment inside the list }
  B: Integer);
  Writeln('procedure in a string');
procedure Step1795(var State: TState; Count: Integer);
begin
  if Total > 0 then Writeln(Total);
begin
  Procedures := 1799;
function CrLf1800(X: Integer): Integer;
procedure Never1801(A: Integer
function Nested1802(A: Integer;
  { a comment inside the list }
  B: Integer);
procedure Long1803(Param0: Integer, Param1: Integer, Param2: Integer, Param3: Integer, Param4: Integer, Param5: Integer, Param6: Integer, Param7: Integer);
procedure Step1804(var State: TState; Count: Integer);
  if Total > 0 then Writeln(Total);
  Total := Total + 1806;
procedure Never1807(A: Integer
	procedure Tabbed;
  Writeln('procedure in a string');
  Procedures := 1810;
  Writeln('procedure in a string');
  Procedures := 1812;
    PROCEDURE Beep1813;
PROCEDURE Beep1814;
begin
	procedure Tabbed;

  X := X + 1818; (* not at the start *)
   
  X := X + 1820; (* not at the start *)
procedure Long1821(Param0: Integer, Param1: Integer, Param2: Integer, Param3: Integer, Param4: Integer, Param5: Integer, Param6: Integer, Param7: Integer);
  X := X + 1822; (* not at the start *)
procedure Step1823(var State: TState; Count: Integer);
procedure Long1824(Param0: Integer, Param1: Integer, Param2: Integer, Param3: Integer, Param4: Integer, Param5: Integer, Param6: Integer, Param7: Integer);
{ the comment of line 1825 }
{$I-}{$R-}
procedure Step1827(var State: TState; Count: Integer);
  Writeln('procedure in a string');
  Procedures := 1829;
procedure Never1830(A: Integer
  if Total > 0 then Writeln(Total);
PROCEDURE Beep1832;
  X := X + 1833; (* not at the start *)
procedure Cr1834;{$R+}
  if Total > 0 then Writeln(Total);
  Writeln('procedure in a string');
  Writeln('procedure in a string');
  if Total > 0 then Writeln(Total);
function Value1840(A,
  B: Integer): Integer;
  Total := Total + 1841;
	procedure Tabbed;
(* a longer comment 1843
   that goes on
   and ends here *)

end;
  if Total > 0 then Writeln(Total);
  if Total > 0 then Writeln(Total);
procedure Long1848(Param0: Integer, Param1: Integer, Param2: Integer, Param3: Integer, Param4: Integer, Param5: Integer, Param6: Integer, Param7: Integer);
procedure Step1849(var State: TState; Count: Integer);
   
  Writeln('procedure in a string');
  if Total > 0 then Writeln(Total);
end;
  function Value1854(A,
    B: Integer): Integer;
  Total := Total + 1855;
end;
  if Total > 0 then Writeln(Total);

  X := X + 1859; (* not at the start *)
end;
	procedure Tabbed;
  Writeln('procedure in a string');
    Function Open1863(Name: string; 
  if Total > 0 then Writeln(Total);
  Writeln('procedure in a string');
  X := X + 1866; (* not at the start *)
  if Total > 0 then Writeln(Total);
  Total := Total + 1868;
  Procedures := 1869;
begin
end;
  
begin
  Total := Total + 1874;
  Total := Total + 1875;
begin
function Value1877(A,
  B: Integer): Integer;
	procedure Tabbed;
 
begin
{ the comment of line 1881 }
procedure Cr1882;end;
function CrLf1884(X: Integer): Integer;
procedure Long1885(Param0: Integer, Param1: Integer, Param2: Integer, Param3: Integer, Param4: Integer, Param5: Integer, Param6: Integer, Param7: Integer);
function CrLf1886(X: Integer): Integer;
  Total := Total + 1887;
  if Total > 0 then Writeln(Total);
	procedure Tabbed;
PROCEDURE Beep1890;
  procedure Step1891(var State: TState; Count: Integer);
 
(* a longer comment 1893
   that goes on
   and ends here *)
end;
  Total := Total + 1895;
procedure Cr1896;PROCEDURE Beep1897;
function Nested1898(A: Integer;
  { a comment inside the list }
  B: Integer);
begin
{
  a comment opened by a lone brace
}
    
  Writeln('procedure in a string');
  Writeln('procedure in a string');
{ the comment of line 1904 }
    
end;
  { the comment of line 1907 }
  procedure Step1908(var State: TState; Count: Integer);
  X := X + 1909; (* not at the start *)
procedure Cr1910;{$R+}
  X := X + 1912; (* not at the start *)
  Procedures := 1913;
end;
function Wide1915(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
  if Total > 0 then Writeln(Total);
  X := X + 1917; (* not at the start *)
  Total := Total + 1918;
end;
procedure Long1920(Param0: Integer, Param1: Integer, Param2: Integer, Param3: Integer, Param4: Integer, Param5: Integer, Param6: Integer, Param7: Integer);
{ the comment of line 1921 }
    { the comment of line 1922 }
end;
function Value1924(A,
  B: Integer): Integer;
{$I-}{$R-}
function Wide1926(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
function Wide1927(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
begin
  Writeln('procedure in a string');
  X := X + 1930; (* not at the start *)
begin
begin
  Total := Total + 1933;
  if Total > 0 then Writeln(Total);
function Nested1935(A: Integer;
  { a comment inside the list }
  B: Integer);
function CrLf1936(X: Integer): Integer;
  if Total > 0 then Writeln(Total);
procedure Cr1938;{$
 
  Writeln('procedure in a string');
procedure Never1942(A: Integer
	procedure Tabbed;
end;
procedure Long1945(Param0: Integer, Param1: Integer, Param2: Integer, Param3: Integer, Param4: Integer, Param5: Integer, Param6: Integer, Param7: Integer);
function CrLf1946(X: Integer): Integer;
end;
{$
procedure Long1949(Param0: Integer, Param1: Integer, Param2: Integer, Param3: Integer, Param4: Integer, Param5: Integer, Param6: Integer, Param7: Integer);
	procedure Tabbed;
  Total := Total + 1951;
    (* a longer comment 1952
   that goes on
   and ends here *)
{
  a comment opened by a lone brace
}
  Total := Total + 1954;
{
  a comment opened by a lone brace
}
function Value1956(A,
  B: Integer): Integer;
procedure Step1957(var State: TState; Count: Integer);
(* a longer comment 1958
   that goes on
   and ends here *)

{$I-}{$R-}
  procedure Step1961(var State: TState; Count: Integer);
begin
{$I-}{$R-}
procedure Long1964(Param0: Integer, Param1: Integer, Param2: Integer, Param3: Integer, Param4: Integer, Param5: Integer, Param6: Integer, Param7: Integer);
  if Total > 0 then Writeln(Total);
procedure Never1966(A: Integer
{$R+}
function CrLf1968(X: Integer): Integer;
end;
function Wide1970(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
procedure Never1971(A: Integer
begin
  Writeln('procedure in a string');
  procedure Step1974(var State: TState; Count: Integer);
procedure Long1975(Param0: Integer, Param1: Integer, Param2: Integer, Param3: Integer, Param4: Integer, Param5: Integer, Param6: Integer, Param7: Integer);
procedure Long1976(Param0: Integer, Param1: Integer, Param2: Integer, Param3: Integer, Param4: Integer, Param5: Integer, Param6: Integer, Param7: Integer);
end;
  { the comment of line 1978 }
  if Total > 0 then Writeln(Total);
  Writeln('procedure in a string');
  Total := Total + 1981;
  X := X + 1982; (* not at the start *)
end;
Function Open1984(Name: string; 
  if Total > 0 then Writeln(Total);
procedure Never1986(A: Integer
    { the comment of line 1987 }
function CrLf1988(X: Integer): Integer;
Function Open1989(Name: string; 
function Wide1990(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
  if Total > 0 then Writeln(Total);
	procedure Tabbed;
    { the comment of line 1993 }
begin
function CrLf1995(X: Integer): Integer;

begin
{
  a comment opened by a lone brace
}
     
function CrLf2000(X: Integer): Integer;
begin
procedure Never2002(A: Integer
begin
  Function Open2004(Name: string; 
  Total := Total + 2005;
begin
end;
begin
  Writeln('procedure in a string');
  Total := Total + 2010;
begin
function CrLf2012(X: Integer): Integer;
function Value2013(A,
  B: Integer): Integer;
function CrLf2014(X: Integer): Integer;
    
  Writeln('procedure in a string');
  PROCEDURE Beep2017;
  Total := Total + 2018;
begin
  Procedures := 2020;
  if Total > 0 then Writeln(Total);
  Writeln('procedure in a string');
procedure Never2023(A: Integer
function Nested2024(A: Integer;
  { a comment inside the list }
  B: Integer);
procedure Never2025(A: Integer
function Wide2026(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
  (* a longer comment 2027
   that goes on
   and ends here *)
begin
function Nested2029(A: Integer;
  { a comment inside the list }
  B: Integer);
function Nested2030(A: Integer;
  { a comment inside the list }
  B: Integer);
(* a longer comment 2031
   that goes on
   and ends here *)
{ the comment of line 2032 }
  procedure Step2033(var State: TState; Count: Integer);
  Total := Total + 2034;
(* a longer comment 2035
   that goes on
   and ends here *)
    Function Open2036(Name: string; 
  Procedures := 2037;
  Total := Total + 2038;
  Procedures := 2039;
function Nested2040(A: Integer;
  { a comment inside the list }
  B: Integer);
begin
function Value2042(A,
  B: Integer): Integer;
{
  a comment opened by a lone brace
}
  if Total > 0 then Writeln(Total);
procedure Never2045(A: Integer
Function Open2046(Name: string; 
  Writeln('procedure in a string');
    (* a longer comment 2048
   that goes on
   and ends here *)
  if Total > 0 then Writeln(Total);
	procedure Tabbed;
function Wide2051(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
	procedure Tabbed;
procedure Never2053(A: Integer
     
function Value2055(A,
  B: Integer): Integer;
  if Total > 0 then Writeln(Total);
    (* a longer comment 2057
   that goes on
   and ends here *)
  Procedures := 2058;
  Writeln('procedure in a string');
{ the comment of line 2060 }

end;
  Writeln('procedure in a string');
  Writeln('procedure in a string');
  if Total > 0 then Writeln(Total);
end;
  Procedures := 2067;
procedure Never2068(A: Integer
  Function Open2069(Name: string; 
	procedure Tabbed;
function Value2071(A,
  B: Integer): Integer;
  Total := Total + 2072;
function CrLf2073(X: Integer): Integer;
procedure Never2074(A: Integer
	procedure Tabbed;
Function Open2076(Name: string; 
  Total := Total + 2077;
   
	procedure Tabbed;
    { the comment of line 2080 }
  Writeln('procedure in a string');
  function Value2082(A,
    B: Integer): Integer;
begin
  X := X + 2084; (* not at the start *)
begin
procedure Step2086(var State: TState; Count: Integer);
{ the comment of line 2087 }
procedure Never2088(A: Integer
procedure Long2089(Param0: Integer, Param1: Integer, Param2: Integer, Param3: Integer, Param4: Integer, Param5: Integer, Param6: Integer, Param7: Integer);
(* a longer comment 2090
   that goes on
   and ends here *)
  Writeln('procedure in a string');
  Total := Total + 2092;
	procedure Tabbed;
begin
{$
  

{$

    
{ the comment of line 2101 }
begin
  Procedures := 2103;
{ the comment of line 2104 }
{
  a comment opened by a lone brace
}
(* a longer comment 2106
   that goes on
   and ends here *)
procedure Never2107(A: Integer

procedure Never2109(A: Integer
  Total := Total + 2110;
    function Value2111(A,
      B: Integer): Integer;
  if Total > 0 then Writeln(Total);
procedure Cr2113;  {$IFDEF X}
{
  a comment opened by a lone brace
}
end;
procedure Never2117(A: Integer
(* a longer comment 2118
   that goes on
   and ends here *)
   
begin
  Writeln('procedure in a string');
  if Total > 0 then Writeln(Total);
end;
    Function Open2124(Name: string; 
  Procedures := 2125;
  Procedures := 2126;
procedure Never2127(A: Integer
procedure Step2128(var State: TState; Count: Integer);
	procedure Tabbed;
    function Value2130(A,
      B: Integer): Integer;
  Writeln('procedure in a string');
  Writeln('procedure in a string');
end;
end;
	procedure Tabbed;
    (* a longer comment 2136
   that goes on
   and ends here *)
  
Function Open2138(Name: string; 
procedure Long2139(Param0: Integer, Param1: Integer, Param2: Integer, Param3: Integer, Param4: Integer, Param5: Integer, Param6: Integer, Param7: Integer);
procedure Cr2140;begin
  (* a longer comment 2142
   that goes on
   and ends here *)
{
  a comment opened by a lone brace
}
  Writeln('procedure in a string');
procedure Step2145(var State: TState; Count: Integer);
  { the comment of line 2146 }
  if Total > 0 then Writeln(Total);
PROCEDURE Beep2148;
  X := X + 2149; (* not at the start *)
{ the comment of line 2150 }
  if Total > 0 then Writeln(Total);
  Writeln('procedure in a string');
end;

procedure Long2155(Param0: Integer, Param1: Integer, Param2: Integer, Param3: Integer, Param4: Integer, Param5: Integer, Param6: Integer, Param7: Integer);
begin
end;
 
end;
PROCEDURE Beep2160;
begin
(* a longer comment 2162
   that goes on
   and ends here *)
	procedure Tabbed;
end;
procedure Long2165(Param0: Integer, Param1: Integer, Param2: Integer, Param3: Integer, Param4: Integer, Param5: Integer, Param6: Integer, Param7: Integer);
    
procedure Never2167(A: Integer
procedure Cr2168;{ the comment of line 2169 }
end;
function Wide2171(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
function Nested2172(A: Integer;
  { a comment inside the list }
  B: Integer);
{$I-}{$R-}
{$R+}
 
  Writeln('procedure in a string');
  Function Open2177(Name: string; 
PROCEDURE Beep2178;
function Wide2179(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
  Writeln('procedure in a string');
function Value2181(A,
  B: Integer): Integer;
begin
  Writeln('procedure in a string');
procedure Never2184(A: Integer
procedure Long2185(Param0: Integer, Param1: Integer, Param2: Integer, Param3: Integer, Param4: Integer, Param5: Integer, Param6: Integer, Param7: Integer);
end;

  Total := Total + 2188;
procedure Long2189(Param0: Integer, Param1: Integer, Param2: Integer, Param3: Integer, Param4: Integer, Param5: Integer, Param6: Integer, Param7: Integer);
begin
procedure Never2191(A: Integer
  Writeln('procedure in a string');
    
procedure Never2194(A: Integer
begin
  Total := Total + 2196;
Function Open2197(Name: string; 

begin
  Writeln('procedure in a string');
  Writeln('procedure in a string');
  {$IFDEF X}
  Total := Total + 2203;
  Writeln('procedure in a string');
begin
  if Total > 0 then Writeln(Total);
PROCEDURE Beep2207;
  if Total > 0 then Writeln(Total);
function CrLf2209(X: Integer): Integer;
procedure Cr2210;PROCEDURE Beep2211;
end;
	procedure Tabbed;
	procedure Tabbed;
{$R+}
{$
end;
function Nested2218(A: Integer;
  { a comment inside the list }
  B: Integer);
end;
  if Total > 0 then Writeln(Total);
  (* a longer comment 2221
   that goes on
   and ends here *)
function Nested2222(A: Integer;
  { a comment inside the list }
  B: Integer);
(* a longer comment 2223
   that goes on
   and ends here *)
{$I-}{$R-}
end;
	procedure Tabbed;
  {$IFDEF X}
end;
  if Total > 0 then Writeln(Total);
  Writeln('procedure in a string');
end;
end;
    procedure Step2233(var State: TState; Count: Integer);
  Writeln('procedure in a string');
begin

procedure Long2237(Param0: Integer, Param1: Integer, Param2: Integer, Param3: Integer, Param4: Integer, Param5: Integer, Param6: Integer, Param7: Integer);
begin
  X := X + 2239; (* not at the start *)
function Wide2240(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
    { the comment of line 2241 }
procedure Long2242(Param0: Integer, Param1: Integer, Param2: Integer, Param3: Integer, Param4: Integer, Param5: Integer, Param6: Integer, Param7: Integer);
Function Open2243(Name: string; 
{$
end;

   
function Wide2248(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
function Value2249(A,
  B: Integer): Integer;
begin
  function Value2251(A,
    B: Integer): Integer;
end;
function Wide2253(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
  X := X + 2254; (* not at the start *)
Function Open2255(Name: string; 
  Total := Total + 2256;
function Nested2257(A: Integer;
  { a comment inside the list }
  B: Integer);
{$I-}{$R-}
Function Open2259(Name: string; 
procedure Never2260(A: Integer
  Writeln('procedure in a string');
  Writeln('procedure in a string');
  X := X + 2263; (* not at the start *)
	procedure Tabbed;
  if Total > 0 then Writeln(Total);
     
  PROCEDURE Beep2267;
	procedure Tabbed;
  if Total > 0 then Writeln(Total);
  Total := Total + 2270;
procedure Long2271(Param0: Integer, Param1: Integer, Param2: Integer, Param3: Integer, Param4: Integer, Param5: Integer, Param6: Integer, Param7: Integer);
  Function Open2272(Name: string; 
  if Total > 0 then Writeln(Total);

end;
function Value2276(A,
  B: Integer): Integer;
    { the comment of line 2277 }
  if Total > 0 then Writeln(Total);
  X := X + 2279; (* not at the start *)
  

{
  a comment opened by a lone brace
}
function Nested2283(A: Integer;
  { a comment inside the list }
  B: Integer);
begin
(* a longer comment 2285
   that goes on
   and ends here *)
function Wide2286(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
{
  a comment opened by a lone brace
}
  Procedures := 2288;
procedure Long2289(Param0: Integer, Param1: Integer, Param2: Integer, Param3: Integer, Param4: Integer, Param5: Integer, Param6: Integer, Param7: Integer);
  if Total > 0 then Writeln(Total);
  if Total > 0 then Writeln(Total);
begin
  if Total > 0 then Writeln(Total);
{
  a comment opened by a lone brace
}
  PROCEDURE Beep2295;
    { the comment of line 2296 }
end;
  Total := Total + 2298;
function Value2299(A,
  B: Integer): Integer;
  Function Open2300(Name: string; 
  Writeln('procedure in a string');
PROCEDURE Beep2302;
procedure Long2303(Param0: Integer, Param1: Integer, Param2: Integer, Param3: Integer, Param4: Integer, Param5: Integer, Param6: Integer, Param7: Integer);
  Writeln('procedure in a string');
  Writeln('procedure in a string');
function Nested2306(A: Integer;
  { a comment inside the list }
  B: Integer);
  Writeln('procedure in a string');
end;
{
  a comment opened by a lone brace
}
function CrLf2310(X: Integer): Integer;
  Writeln('procedure in a string');
  Writeln('procedure in a string');
  Writeln('procedure in a string');
begin
procedure Cr2315;{
  a comment opened by a lone brace
}
function Value2317(A,
  B: Integer): Integer;
{$
{$
end;
end;
  if Total > 0 then Writeln(Total);
	procedure Tabbed;
function CrLf2324(X: Integer): Integer;
function Value2325(A,
  B: Integer): Integer;
procedure Long2326(Param0: Integer, Param1: Integer, Param2: Integer, Param3: Integer, Param4: Integer, Param5: Integer, Param6: Integer, Param7: Integer);
PROCEDURE Beep2327;
{
  a comment opened by a lone brace
}
  Writeln('procedure in a string');
procedure Step2330(var State: TState; Count: Integer);
procedure Cr2331;procedure Never2332(A: Integer
  Writeln('procedure in a string');
  Total := Total + 2334;
  procedure Step2335(var State: TState; Count: Integer);
  if Total > 0 then Writeln(Total);
  if Total > 0 then Writeln(Total);

end;
  if Total > 0 then Writeln(Total);
     
  Writeln('procedure in a string');
  Total := Total + 2343;
  if Total > 0 then Writeln(Total);
  Total := Total + 2345;
  Procedures := 2346;
function CrLf2347(X: Integer): Integer;
function Value2348(A,
  B: Integer): Integer;
procedure Long2349(Param0: Integer, Param1: Integer, Param2: Integer, Param3: Integer, Param4: Integer, Param5: Integer, Param6: Integer, Param7: Integer);
{$
	procedure Tabbed;
PROCEDURE Beep2352;
  Procedures := 2353;
	procedure Tabbed;
end;
procedure Never2356(A: Integer

{ the comment of line 2358 }
  Writeln('procedure in a string');
function Wide2360(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
procedure Long2361(Param0: Integer, Param1: Integer, Param2: Integer, Param3: Integer, Param4: Integer, Param5: Integer, Param6: Integer, Param7: Integer);
begin
(* a longer comment 2363
   that goes on
   and ends here *)

function Nested2365(A: Integer;
  { a comment inside the list }
  B: Integer);
	procedure Tabbed;
  Total := Total + 2367;
procedure Step2368(var State: TState; Count: Integer);
  if Total > 0 then Writeln(Total);
  Procedures := 2370;
end;
  Total := Total + 2372;
function Value2373(A,
  B: Integer): Integer;
  Total := Total + 2374;
  X := X + 2375; (* not at the start *)
function CrLf2376(X: Integer): Integer;
function Wide2377(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
    { the comment of line 2378 }
  Procedures := 2379;
function Nested2380(A: Integer;
  { a comment inside the list }
  B: Integer);
function Wide2381(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
procedure Never2382(A: Integer
end;
procedure Never2384(A: Integer

  Total := Total + 2386;

    function Value2388(A,
      B: Integer): Integer;
procedure Long2389(Param0: Integer, Param1: Integer, Param2: Integer, Param3: Integer, Param4: Integer, Param5: Integer, Param6: Integer, Param7: Integer);
  if Total > 0 then Writeln(Total);
  X := X + 2391; (* not at the start *)
end;
begin
  {$IFDEF X}

procedure Step2396(var State: TState; Count: Integer);
end;
function Nested2398(A: Integer;
  { a comment inside the list }
  B: Integer);
  Total := Total + 2399;
  Total := Total + 2400;
  if Total > 0 then Writeln(Total);
    Function Open2402(Name: string; 
end;
    Function Open2404(Name: string; 
  Procedures := 2405;
end;

  if Total > 0 then Writeln(Total);
  PROCEDURE Beep2409;
  Writeln('procedure in a string');
function Nested2411(A: Integer;
  { a comment inside the list }
  B: Integer);
{$R+}
  procedure Step2413(var State: TState; Count: Integer);
PROCEDURE Beep2414;
{
  a comment opened by a lone brace
}
begin
(* a longer comment 2417
   that goes on
   and ends here *)
  Writeln('procedure in a string');
  if Total > 0 then Writeln(Total);
  Procedures := 2420;
begin
procedure Never2422(A: Integer
end;
  if Total > 0 then Writeln(Total);
Function Open2425(Name: string; 
function Nested2426(A: Integer;
  { a comment inside the list }
  B: Integer);
  if Total > 0 then Writeln(Total);
end;
PROCEDURE Beep2429;
  Total := Total + 2430;
  Procedures := 2431;
Function Open2432(Name: string; 
  Procedures := 2433;
function Nested2434(A: Integer;
  { a comment inside the list }
  B: Integer);
begin
procedure Cr2436;end;
    (* a longer comment 2438
   that goes on
   and ends here *)
procedure Cr2439;{
  a comment opened by a lone brace
}
begin
	procedure Tabbed;
  X := X + 2443; (* not at the start *)
function Wide2444(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
{
  a comment opened by a lone brace
}
{ the comment of line 2446 }
PROCEDURE Beep2447;
{$
Function Open2449(Name: string; 
procedure Never2450(A: Integer
  Total := Total + 2451;
function Nested2452(A: Integer;
  { a comment inside the list }
  B: Integer);
	procedure Tabbed;
  Total := Total + 2454;

  Total := Total + 2456;
function Wide2457(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
  Total := Total + 2458;
PROCEDURE Beep2459;
end;
  if Total > 0 then Writeln(Total);
{
  a comment opened by a lone brace
}
  Writeln('procedure in a string');
  Procedures := 2464;
function Nested2465(A: Integer;
  { a comment inside the list }
  B: Integer);
function CrLf2466(X: Integer): Integer;
function CrLf2467(X: Integer): Integer;
    procedure Step2468(var State: TState; Count: Integer);
{
  a comment opened by a lone brace
}
procedure Cr2470;procedure Never2471(A: Integer

procedure Never2473(A: Integer
function Wide2474(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
  if Total > 0 then Writeln(Total);
	procedure Tabbed;
end;
procedure Long2478(Param0: Integer, Param1: Integer, Param2: Integer, Param3: Integer, Param4: Integer, Param5: Integer, Param6: Integer, Param7: Integer);
  Total := Total + 2479;
begin
  if Total > 0 then Writeln(Total);
    Function Open2482(Name: string; 
  if Total > 0 then Writeln(Total);
  X := X + 2484; (* not at the start *)
  Writeln('procedure in a string');
function Wide2486(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
begin
function Nested2488(A: Integer;
  { a comment inside the list }
  B: Integer);
function CrLf2489(X: Integer): Integer;
  if Total > 0 then Writeln(Total);
  Procedures := 2491;
  Total := Total + 2492;
{$I-}{$R-}
PROCEDURE Beep2494;
  X := X + 2495; (* not at the start *)
procedure Long2496(Param0: Integer, Param1: Integer, Param2: Integer, Param3: Integer, Param4: Integer, Param5: Integer, Param6: Integer, Param7: Integer);
    (* a longer comment 2497
   that goes on
   and ends here *)
  Procedures := 2498;
  Total := Total + 2499;
    procedure Step2500(var State: TState; Count: Integer);
function CrLf2501(X: Integer): Integer;
procedure Long2502(Param0: Integer, Param1: Integer, Param2: Integer, Param3: Integer, Param4: Integer, Param5: Integer, Param6: Integer, Param7: Integer);
procedure Never2503(A: Integer
Function Open2504(Name: string; 
  Total := Total + 2505;
end;
  Writeln('procedure in a string');
	procedure Tabbed;
  
  { the comment of line 2510 }
begin
begin
end;
  function Value2514(A,
    B: Integer): Integer;
function Wide2515(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
  X := X + 2516; (* not at the start *)


  
procedure Step2520(var State: TState; Count: Integer);
{$R+}
  Total := Total + 2522;
begin
function Nested2524(A: Integer;
  { a comment inside the list }
  B: Integer);
  if Total > 0 then Writeln(Total);
function CrLf2526(X: Integer): Integer;
end;
    (* a longer comment 2528
   that goes on
   and ends here *)

  Total := Total + 2530;
  Procedures := 2531;
  if Total > 0 then Writeln(Total);
end;
(* a longer comment 2534
   that goes on
   and ends here *)
  if Total > 0 then Writeln(Total);
	procedure Tabbed;
  Writeln('procedure in a string');
  Total := Total + 2538;
function CrLf2539(X: Integer): Integer;
{ the comment of line 2540 }
  if Total > 0 then Writeln(Total);
begin
function CrLf2543(X: Integer): Integer;
  Writeln('procedure in a string');
	procedure Tabbed;
{
  a comment opened by a lone brace
}
  Total := Total + 2547;
  procedure Step2548(var State: TState; Count: Integer);
Function Open2549(Name: string; 
begin
  if Total > 0 then Writeln(Total);
end;
  Total := Total + 2553;
  Procedures := 2554;
end;
function Wide2556(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
    Function Open2557(Name: string; 
function Nested2558(A: Integer;
  { a comment inside the list }
  B: Integer);
{
  a comment opened by a lone brace
}
  {$IFDEF X}
procedure Cr2561;function Wide2562(Ä, Ö: Char; Ω: Real): Boolean; { äöü ☺ }
{ the comment of line 2563 }
end;
  Total := Total + 2565;
    Function Open2566(Name: string; 
  Total := Total + 2567;
begin
  Total := Total + 2569;
begin
procedure Never2571(A: Integer
procedure Step2572(var State: TState; Count: Integer);
end;
  Writeln('procedure in a string');
end;
end;
Function Open2577(Name: string; 

procedure Long2579(Param0: Integer, Param1: Integer, Param2: Integer, Param3: Integer, Param4: Integer, Param5: Integer, Param6: Integer, Param7: Integer);
begin
  if Total > 0 then Writeln(Total);
  if Total > 0 then Writeln(Total);
(* a longer comment 2583
   that goes on
   and ends here *)
  X := X + 2584; (* not at the start *)
  Writeln('procedure in a string');
function Nested2586(A: Integer;
  { a comment inside the list }
  B: Integer);
procedure Cr2587;  Total := Total + 2588;
  if Total > 0 then Writeln(Total);
function CrLf2590(X: Integer): Integer;
end;
end;
begin
end;
{ the comment of line 2595 }
{
  a comment opened by a lone brace
}
    Function Open2597(Name: string; 
  Procedures := 2598;
  if Total > 0 then Writeln(Total);
end.
after the end of file
