; Loaders of our own that read two turbo blocks with the tape stopped at the pause between
; them, each polling the EAR bit in a way other than AND 0x20 / AND 0x40, so the deck's auto play
; must know it to start the tape again:
;
;   variant 0: IN A,(0FEh), then CP H against the previous port value
;   variant 1: IN A,(0FEh), then ADD A,A and a jump on sign
;   variant 2: IN A,(0FEh), then RLA, RLA and a jump on carry
;   variant 3: the ROM's own edge routines (LD-EDGE-1 at 05E7h, LD-EDGE-2 at 05E3h), called from
;              this loader with timings of its own, IX and DE holding values of its own: the
;              fast-load trap must leave these blocks to the edges.
;
; The signal (T-states): pilot pulses of 2168, syncs of 667 and 735, bits of two pulses of 611
; (0) or 1222 (1). Each block is flag 0FFh, data and XOR checksum, as the ROM saves it.
;
;   8000h  main: loads both blocks, then prints "POLL OK" or "POLL FAIL" on line 21 through the
;          ROM's channel 2 and returns to BASIC.
;   8003h  variant (0 to 3), patched by the tapes and tests.
;   8004h  loadBoth: block A, 16 bytes at 9000h, then block B, 6912 bytes at 4000h; carry set
;          when both loaded with good checksums.
;
; Own polling loops take about 60 T-states; between two measurements some 100 to 200 go
; uncounted, so a pilot pulse counts about 33 loops, a sync about 9, a bit 0 (both pulses)
; about 17 and a bit 1 about 37. The ROM's edge loop takes 59 T-states after a delay of 358 per
; edge: a bit 0 counts about 8 loops and a bit 1 about 28.

PilotLoops      equ 22
BitLoops        equ 27
PilotPulses     equ 16
RomEdge1        equ 05E7h
RomEdge2        equ 05E3h
RomBitStart     equ 0D0h        ; B before a ROM-timed bit
RomBitOne       equ 0E3h        ; B beyond this after a bit: a 1

        org 8000h

        jp main
variant:
        db 0
        jp loadBoth

main:
        call loadBoth
        ei
        ld hl,okText
        jr c,report
        ld hl,failText
report:
        push hl
        ld a,2
        call 1601h              ; CHAN-OPEN
        pop hl
print:
        ld a,(hl)
        cp 0ffh
        ret z
        rst 10h
        inc hl
        jr print

okText:
        db 22,21,0,"POLL OK",0ffh
failText:
        db 22,21,0,"POLL FAIL",0ffh

loadBoth:
        ld a,(variant)
        add a,a
        ld e,a
        ld d,0
        ld hl,loaders
        add hl,de
        ld a,(hl)
        inc hl
        ld h,(hl)
        ld l,a
        ld (block+1),hl
        ld ix,9000h
        ld de,16
        call block
        ret nc
        ld ix,4000h
        ld de,6912
block:
        jp 0

loaders:
        dw ownLoad,ownLoad,ownLoad,romLoad
edges:
        dw edgeCp,edgeAdd,edgeRla

; ---- variants 0 to 2: IX destination, DE count. ----
ownLoad:
        di
        ld a,(variant)
        add a,a
        ld l,a
        ld h,0
        ld bc,edges
        add hl,bc
        ld a,(hl)
        inc hl
        ld h,(hl)
        ld l,a
        ld (edge+1),hl
        ld a,0ffh
        ld (flag),a
        include "Cintas/asm/edgebits.inc"

edge:
        jp 0

; Each waits for the EAR level to leave H, counting loops in B; carry set at the edge (H then
; holds the new level), clear when B runs out.
edgeCp:
        inc b
        jr z,noEdge
        nop
        nop
        nop
        nop
        xor a
        in a,(0feh)
        cp h                    ; the previous port value
        jr z,edgeCp
        ld h,a
        scf
        ret

edgeAdd:
        inc b
        jr z,noEdge
        xor a
        in a,(0feh)
        add a,a                 ; EAR into the sign
        jp m,addHigh
        ld a,h
        or a
        jr z,edgeAdd
        ld h,0
        scf
        ret
addHigh:
        ld a,h
        or a
        jr nz,edgeAdd
        inc h
        scf
        ret

edgeRla:
        inc b
        jr z,noEdge
        xor a
        in a,(0feh)
        rla
        rla                     ; EAR into the carry
        jr c,rlaHigh
        ld a,h
        or a
        jr z,edgeRla
        ld h,0
        scf
        ret
rlaHigh:
        ld a,h
        or a
        jr nz,edgeRla
        inc h
        scf
        ret

noEdge:
        and a
        ret

; ---- variant 3: the ROM's edge routines. IX destination on entry, kept in dest; IX and DE then
; serve as counters, so a trap that took the block would put it in the wrong place. ----
romLoad:
        di
        ld (dest),ix
        ld (count),de
        ld ix,0A000h            ; a fast-load trap would write here
        ld de,2
        xor a
        ex af,af'               ; A' 0: no flag the ROM's loader would expect
        xor a
        in a,(0feh)
        rra
        and 20h
        or 02h
        ld c,a                  ; the edge routine's level (bit 5) and border
romPilotAgain:
        exx
        ld e,PilotPulses
        exx
romPilot:
        ld b,9ch
        call RomEdge2           ; a pair of pilot pulses
        jr nc,romPilotAgain
        ld a,0c6h
        cp b
        jr nc,romPilotAgain
        exx
        dec e
        exx
        jr nz,romPilot
romSync:
        ld b,0c9h
        call RomEdge1
        jr nc,romPilotAgain
        ld a,b
        cp 0d4h
        jr nc,romSync
        call RomEdge1
        jr nc,romFailed

        call romByte
        jr nc,romFailed
        ld a,0ffh
        cp l
        jr nz,romFailed
        ld a,l
        ld (check),a
romData:
        call romByte
        jr nc,romFailed
        ld a,l
        ld hl,(dest)
        ld (hl),a
        inc hl
        ld (dest),hl
        ld hl,check
        xor (hl)
        ld (hl),a
        ld hl,(count)
        dec hl
        ld (count),hl
        ld a,h
        or l
        jr nz,romData
        call romByte
        jr nc,romFailed
        ld a,(check)
        cp l
        jr nz,romFailed
        ld a,ixh
        or ixl
        cp 0a0h                 ; IX as we left it
        jr nz,romFailed
        scf
        ret
romFailed:
        and a
        ret

romByte:
        ld l,1
romBit:
        ld b,RomBitStart
        call RomEdge2
        ret nc
        ld a,RomBitOne
        cp b
        rl l
        jr nc,romBit
        ret

dest:
        dw 0
count:
        dw 0
check:
        db 0
flag:
        db 0
