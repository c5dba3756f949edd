TM37S6
QV0#XO.WAV
QV1#XO.WAV
SIL#XO.WAV
HELLO.WAV
BEEP.WAV
PROGRAM
deboc	equ	#0101b
	IR_SPEED_SLOW	EQU	1
	IR_MODE	EQU	#0000B
MRX	EQU	#1111B
MRXB	EQU	#0000B
KeyP2	EQU	#1111B
KeyP3	EQU	#0000B
Rand0Max	EQU	#0011B
Rand1Max	EQU	#0001B
; Code template of the TM37 sample chip (6 I/O pins): the core of every Lu
; program, inserted by the Lu compiler after the equates of the script. The
; key scan, the background check and the routines that the generated code
; calls live here; the voice table, the trigger dispatch, the [ASM] macros,
; the paths and the background section follow it. Invented for trying the
; tools; real templates come with the chip.
        INCLUDESTD TM37LU.MAC

@@POWER_ON:
        PAGE0
        MOV     TrigState1 #0000B
        MOV     BGROUND1 #0000B
        MOV     KEYOLD #0000B
        MOV     TMRFLAG #0000B
        PAGE1
        MOV     LUIO_MARK #0000B
        PAGE2
        MOV     V_STATE #0000B
        MOV     ENTER_B #0000B
        MOV     RND0 #0101B
        MOV     RND1 #1010B
        PAGE0
        MOV     A MRX
        MOV     P3S A
        JMP     @@_INIT

; The main loop: background events first, then the keys of P2 (triggers 1
; to 4) and of the two low pins of P3 (triggers 5 and 6); trigger n rises
; with its pin.
@@SCANKEY1:
        JMP     @@CHKBGROUND
@@CHKBGROUND_BACK:
        PAGE0
        MOV     A P2
        MOV     KEYNEW A
        XOR     A KEYOLD
        CAJE    #0000B @@SCAN_P3
        MOV     A KEYNEW
        MOV     KEYOLD A
        AND     A #0001B
        CAJE    #0001B @@TR1R
        MOV     A KEYNEW
        AND     A #0010B
        CAJE    #0010B @@TR2R
        MOV     A KEYNEW
        AND     A #0100B
        CAJE    #0100B @@TR3R
        MOV     A KEYNEW
        AND     A #1000B
        CAJE    #1000B @@TR4R
@@SCAN_P3:
        MOV     A P3
        AND     A #0011B
        MOV     P3STATE A
        AND     A #0001B
        CAJE    #0001B @@TR5R
        MOV     A P3STATE
        AND     A #0010B
        CAJE    #0010B @@TR6R
        JMP     @@SCANKEY1

; Voice channel: wait until it is free, start a voice, let it play.
@@CHK_VOC1:
@@CHK_MDY1:
        PAGE2
        MOV     A V_STATE
        AND     A #0001B
        CAJE    #0001B @@CHK_VOC1
        RET1
@@CHK_VOC2:
@@CHK_MDY2:
        PAGE2
        MOV     A V_STATE
        AND     A #0001B
        CAJE    #0001B @@CHK_VOC2
        RET2
@@SPEECH_START:
        PAGE2
        MOV     V_STATE #0001B
        RET
@@TAILXO:
        PAGE2
        MOV     V_STATE #0000B
        RET
@@MELODY_START:
        PAGE2
        MOV     V_STATE #0011B
        JMP     @@SCANKEY1

; The stop commands: the voice, a background path, the background events.
@@STOP:
        PAGE2
        MOV     V_STATE #0000B
        RET1
@@STOP_PB:
        PAGE2
        MOV     ENTER_B #0000B
        RET2
@@STOP_O1:
        PAGE0
        MOV     BGROUND1 #0000B
        RET3
@@STOP_O2:
        PAGE0
        MOV     BGROUND1 #0000B
        RET2

; A delay of background code: the counters S_DELAY1-S_DELAY3 count up to
; 15 while the keys are scanned.
@@TOGGLE_2_BACK:
        PAGE0
        MOV     A S_DELAY1
        INCA
        MOV     S_DELAY1 A
        CAJE    #0000B @@TOGGLE_2_TENTHS
        RET3
@@TOGGLE_2_TENTHS:
        MOV     A S_DELAY2
        INCA
        MOV     S_DELAY2 A
        RET3


@@_HELLO.WAV:
	PLAY	HELLO.WAV
	JMP	@@SCANKEY1
@@_BEEP.WAV:
	PLAY	BEEP.WAV
	JMP	@@SCANKEY1
IDLE1	EQU	#0000B
BUSY1	EQU	#0001B
@@TR1R:
	PAGE0
	MOV	A	TrigState1
	CAJE	#0000B	@@_GREET
	JMP	@@SCANKEY1
@@TR1F	EQU	@@SCANKEY1
@@TR2R:
	PAGE0
	MOV	A	TrigState1
	CAJE	#0000B	@@_COUNT
	JMP	@@SCANKEY1
@@TR2F	EQU	@@SCANKEY1
@@TR3R:
	PAGE0
	MOV	A	TrigState1
	CAJE	#0000B	@@_LIGHT
	JMP	@@SCANKEY1
@@TR3F	EQU	@@SCANKEY1
@@TR4R:
	PAGE0
	MOV	A	TrigState1
	CAJE	#0000B	@@_ANSWER
	CAJE	#0001B	@@_STOP
	JMP	@@SCANKEY1
@@TR4F	EQU	@@SCANKEY1
@@TR5R	EQU	@@SCANKEY1
@@TR5F	EQU	@@SCANKEY1
@@TR6R	EQU	@@SCANKEY1
@@TR6F	EQU	@@SCANKEY1
@@TR7R	EQU	@@SCANKEY1
@@TR7F	EQU	@@SCANKEY1
@@TR8R	EQU	@@SCANKEY1
@@TR8F	EQU	@@SCANKEY1
@@_FLASH:
	PAGE1
	PAGE1
	MOV	A	#1111B
	MOV	M5	A
	PAGE1
	MOV	A	TEMP4
	CAJE	#0001B	@@__FLASH_RET1
	CAJE	#0010B	@@__FLASH_RET2
	RET3
@@__FLASH_RET1:
	RET1
@@__FLASH_RET2:
	RET2
@@_INIT:
	PAGE0	
	MOV	TrigState1	IDLE1
	PAGE1
	MOV	A	#0000B
	MOV	M0	A
	PAGE1
	MOV	A	#0000B
	MOV	M1	A
	PAGE1
	MOV	P3_GO1	#0000B
	MOV	P3_GO2	#1110B
	JMP	@@SCANKEY1
@@_GREET:
	PAGE0	
	MOV	TrigState1	BUSY1
	CALL1	@@CHK_VOC1
	CALL1	@@SPEECH_START
	CALL1	@@_HELLO.WAV
	PAGE0
	MOV	DELAY8M	#1111B
	MOV	DELAY01	#1010B
	MOV	DELAY1S	#1111B
	CALL1	@@SCANKEY1
	PAGE1
	MOV	P3_GO1	#0000B
	MOV	P3_GO2	#1110B
	PAGE0	
	MOV	TrigState1	IDLE1
	JMP	@@SCANKEY1
@@_COUNT:
	PAGE1
	MOV	A	M0
	INCA
	MOV	M0	A
	CALL1	@@CHK_VOC1
	CALL1	@@SPEECH_START
	CALL1	@@_BEEP.WAV
	PAGE1	
	MOV	A	M0
	CAJE	#0100B	@@_RESET
	PAGE0	
	MOV	TrigState1	IDLE1
	JMP	@@SCANKEY1
@@_RESET:
	PAGE1
	MOV	A	#0000B
	MOV	M0	A
	PAGE1
	MOV	A	#1110B
	MOV	LOOP	A
@@LOOP_0:
	CALL1	@@CHK_VOC1
	CALL1	@@SPEECH_START
	CALL1	@@_BEEP.WAV
	PAGE1	
	MOV	A	LOOP
	INCA
	MOV	LOOP	A
	CAJE	#0000B	@@EXIT_LOOP_0
	JMP	@@LOOP_0
@@EXIT_LOOP_0:
	PAGE1
	MOV	TEMP4	#0001B
	CALL1	@@_FLASH
	PAGE0	
	MOV	TrigState1	IDLE1
	JMP	@@SCANKEY1
@@_LIGHT:
	PAGE0
	MOV	BGROUND1	#0001B
	PAGE1
	MOV	A	#1101B
	MOV	LOOP	A
@@LOOP_1:
	PAGE1
	MOV	P3_GO1	#0001B
	MOV	P3_GO2	#1110B
	PAGE0
	MOV	DELAY8M	#1111B
	MOV	DELAY01	#1101B
	MOV	DELAY1S	#1111B
	CALL1	@@SCANKEY1
	PAGE1
	MOV	P3_GO1	#0000B
	MOV	P3_GO2	#1110B
	PAGE0
	MOV	DELAY8M	#1111B
	MOV	DELAY01	#1101B
	MOV	DELAY1S	#1111B
	CALL1	@@SCANKEY1
	PAGE1	
	MOV	A	LOOP
	INCA
	MOV	LOOP	A
	CAJE	#0000B	@@EXIT_LOOP_1
	JMP	@@LOOP_1
@@EXIT_LOOP_1:
	PAGE0	
	MOV	TrigState1	IDLE1
	JMP	@@SCANKEY1
@@_ANSWER:
	PAGE1	
	MOV	A	RAND1
	PAGE3	
	CAJE	#0001B	@@_LUCKY
	PAGE1	
	MOV	A	RAND0
	CAJE	#0000B	@@_YES
	CAJE	#0001B	@@_NO
	CAJE	#0011B	@@_YES
	JMP	@@SCANKEY1
@@_LUCKY:
	PAGE1
	MOV	A	P2
	MOV	TEMP4	#0001B
	AND	A	TEMP4
	CAJE	#0001B	@@_GREET
	MOV	A	P2
	PAGE1
	MOV	M1	A
	PAGE1	
	MOV	A	#0001B
	AND	A	M1
	CAJE	#0001B	@@_YES
@@_AGAIN:
	CALL1	@@CHK_VOC1
	CALL1	@@SPEECH_START
	CALL1	@@_HELLO.WAV
	PAGE1
	MOV	TEMP4	#1000B
	MOV	A	P2
	AND	A	TEMP4
	CAJE	#0000B	@@_AGAIN
	PAGE0	
	MOV	TrigState1	IDLE1
	JMP	@@SCANKEY1
@@_YES:
	CALL1	@@CHK_VOC1
	CALL1	@@SPEECH_START
	CALL1	@@_HELLO.WAV
	PAGE1
	MOV	P3_GO1	#0010B
	MOV	P3_GO2	#0000B
	PAGE0	
	MOV	TrigState1	IDLE1
	JMP	@@SCANKEY1
@@_NO:
	CALL1	@@CHK_VOC1
	CALL1	@@SPEECH_START
	CALL1	@@_BEEP.WAV
	PAGE1	
	MOV	A	M0
	CAJE	#0000B	@@_YES
	CAJE	#0010B	@@_LUCKY
	PAGE1
	MOV	P3_GO1	#0000B
	MOV	P3_GO2	#0000B
	PAGE0	
	MOV	TrigState1	IDLE1
	JMP	@@SCANKEY1
@@_STOP:
	CALL3	@@STOP_O1
	PAGE1
	MOV	P3_GO1	#0000B
	MOV	P3_GO2	#1110B
	JMP	@@_AGAIN
@@_BLINK:
	PAGE1
	MOV	P3_GO1	#0010B
	MOV	P3_GO2	#1101B
	PAGE0
	MOV	S_DELAY1	#1010B
	MOV	S_DELAY2	#1101B
	MOV	S_DELAY3	#1111B
	CALL3	@@TOGGLE_2_BACK
	PAGE1
	MOV	P3_GO1	#0000B
	MOV	P3_GO2	#1101B
	PAGE0
	MOV	S_DELAY1	#1010B
	MOV	S_DELAY2	#1101B
	MOV	S_DELAY3	#1111B
	CALL3	@@TOGGLE_2_BACK
	JMP	@@SCANKEY1
@@CHKBGROUND:
	PAGE0
	MOV	A	BGROUND1
	MOV	BGROUND1	#0000B
	CAJE	#0000B	@@CHKBGROUND_BACK
	CAJE	#0001B	@@_BLINK
	JMP	@@CHKBGROUND_BACK
