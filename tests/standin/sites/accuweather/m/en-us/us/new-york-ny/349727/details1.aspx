<!DOCTYPE html>
<html>
<head><title>New York, NY - Day 1 - Stand-in Weather</title></head>
<body>
<div class="hdr"><a href="/m/Default.aspx">Home</a> &gt; New York, NY</div>
<div id="ctl00_Date">Day 1</div>
<div class="icon"><img src="/m/images/icons/1.png" alt=""></div>
<div class="row"><b>High</b>: 77°F</div>
<div class="row"><b>RealFeel</b>: 77°F</div>
<div class="row"><b>Wind</b>: NNW 15 mph</div>
<div class="row"><b>Gusts</b>: 40 km/h</div>
<div class="row"><b>Precipitation</b>: 2 mm</div>
<div class="row"><b>Rain</b>: 2 mm</div>
<div class="row"><b>Snow</b>: 0 cm</div>
<div class="row"><b>UV Index</b> <img src="/m/images/Bars/5/3.png" alt=""></div>
<div class="sun"><span id="ctl00_Sunrise">: 6:40 AM</span>
<span id="ctl00_SunsetN">: 6:50 PM</span></div>
<div class="nav"><a href="details2.aspx">Next day</a></div>
</body>
</html>
